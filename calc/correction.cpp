#include "calc/correction.h"

#include <algorithm>
#include <array>
#include <utility>

#include "calc/evaluator.h"
#include "calc/plausibility.h"

namespace tensival {

bool IsDigitsOnly(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> CheckFormulaPiece(std::string_view text) {
  // These are the characters people type for the operators the evaluator
  // spells otherwise; the order decides which message a mixed piece gets.
  static constexpr std::array<std::pair<char, const char*>, 4> kForbidden{{
      {'x', " Caractère x interdit: Utilisez * pour multiplier"},
      {'X', " Caractère x interdit: Utilisez * pour multiplier"},
      {':', " Caractère : interdit: Utilisez / pour diviser"},
      {',', " Caractère , interdit: Utilisez . comme séparateur décimal"},
  }};
  for (const auto& [character, message] : kForbidden) {
    if (text.find(character) != std::string_view::npos) return message;
  }
  return std::nullopt;
}

std::string BuildExpression(const FormulaPieces& pieces, std::string_view pachymetry,
                            std::string_view tonometry) {
  std::string expression = pieces.Calc0;
  expression += pachymetry;
  expression += pieces.Calc1;
  expression += tonometry;
  expression += pieces.Calc2;
  return expression;
}

std::string FormulaCaption(const FormulaPieces& pieces) {
  return BuildExpression({"Toc réelle=" + pieces.Calc0, pieces.Calc1, pieces.Calc2}, "pachymétrie",
                         "tonomètrie");
}

double CorrectedPressureValue(const FormulaPieces& pieces, std::string_view pachymetry,
                              std::string_view tonometry) {
  return EvaluateValue(BuildExpression(pieces, pachymetry, tonometry));
}

CorrectedEye CorrectEye(const FormulaPieces& pieces, std::string_view pachymetry,
                        std::string_view tonometry) {
  const double pressure = CorrectedPressureValue(pieces, pachymetry, tonometry);
  return {FormatResult(pressure, kPressureDecimals),
          PlausibilityHints({pachymetry, tonometry, pressure})};
}

std::string BuildReport(const ReportFields& fields) {
  const std::array<std::pair<const char*, std::string_view>, 6> lines{{
      {"Pachymétrie Odt: ", fields.pacd},
      {"tonométrie Odt: ", fields.tocd},
      {"Tension réelle Odt: ", fields.tend},
      {"Pachymétrie Ogche: ", fields.pacg},
      {"tonométrie Ogche: ", fields.tocg},
      {"Tension réelle Ogche: ", fields.teng},
  }};
  std::string report;
  for (const auto& [label, text] : lines) {
    report += label;
    report += text;
    report += "\r\n";
  }
  return report;
}

}  // namespace tensival
