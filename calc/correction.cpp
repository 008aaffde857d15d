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

std::optional<FormulaStop> FindFormulaStop(const FormulaPieces& pieces) {
  // Usual measurements: digits only, so they are always read whole, and
  // the formula composed with any other digits reads as far.
  static constexpr std::string_view kPachymetry = "540";
  static constexpr std::string_view kTonometry = "15";
  const std::string formula = BuildExpression(pieces, kPachymetry, kTonometry);
  std::size_t stop = FormulaReadLength(formula);
  if (stop == formula.size()) return std::nullopt;

  // The parts of the composed formula, in order: each piece, then the
  // measurement that follows it.
  const std::array<std::pair<std::string_view, const char*>, 5> parts{{
      {pieces.Calc0, nullptr},
      {kPachymetry, "la pachymétrie"},
      {pieces.Calc1, nullptr},
      {kTonometry, "la tonomètrie"},
      {pieces.Calc2, nullptr},
  }};
  std::size_t start = 0;
  std::size_t part = 0;
  while (stop >= start + parts[part].first.size()) start += parts[part++].first.size();
  if (const char* measurement = parts[part].second) {
    return FormulaStop{part / 2, std::string("La formule s'arrête à ") + measurement +
                                     " : écrivez une opération (+ - * /) avant elle."};
  }
  // Reading may stop inside a character of several bytes: name it whole.
  const std::string_view piece = parts[part].first;
  std::size_t first = stop - start;
  while (first > 0 && (static_cast<unsigned char>(piece[first]) & 0xC0) == 0x80) --first;
  std::size_t last = first + 1;
  while (last < piece.size() && (static_cast<unsigned char>(piece[last]) & 0xC0) == 0x80) ++last;
  const std::string_view character = piece.substr(first, last - first);
  return FormulaStop{part / 2, "La formule s'arrête au caractère « " +
                                   std::string(character == "\t" ? "tabulation" : character) +
                                   " » : écrivez les opérations avec + - * / et le point décimal."};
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
      {"Pachymétrie Odt: ", fields.right_pachymetry},
      {"tonométrie Odt: ", fields.right_tonometry},
      {"Tension réelle Odt: ", fields.right_pressure},
      {"Pachymétrie Ogche: ", fields.left_pachymetry},
      {"tonométrie Ogche: ", fields.left_tonometry},
      {"Tension réelle Ogche: ", fields.left_pressure},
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
