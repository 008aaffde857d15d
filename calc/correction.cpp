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

std::optional<UserText> CheckFormulaPiece(std::string_view text) {
  // These are the characters people type for the operators the evaluator
  // spells otherwise; the order decides which message a mixed piece gets.
  static const std::array<std::pair<char, UserText>, 4> kForbidden{{
      {'x', Translatable("Formula", " Caractère x interdit: Utilisez * pour multiplier")},
      {'X', Translatable("Formula", " Caractère x interdit: Utilisez * pour multiplier")},
      {':', Translatable("Formula", " Caractère : interdit: Utilisez / pour diviser")},
      {',', Translatable("Formula", " Caractère , interdit: Utilisez . comme séparateur décimal")},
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
  const std::array<std::pair<std::string_view, std::optional<UserText>>, 5> parts{{
      {pieces.Calc0, std::nullopt},
      {kPachymetry, Translatable("Formula",
                                 "La formule s'arrête à la pachymétrie : écrivez une opération "
                                 "(+ - * /) avant elle.")},
      {pieces.Calc1, std::nullopt},
      {kTonometry, Translatable("Formula",
                                "La formule s'arrête à la tonomètrie : écrivez une opération "
                                "(+ - * /) avant elle.")},
      {pieces.Calc2, std::nullopt},
  }};
  std::size_t start = 0;
  std::size_t part = 0;
  while (stop >= start + parts[part].first.size()) start += parts[part++].first.size();
  if (const std::optional<UserText>& before_measurement = parts[part].second) {
    return FormulaStop{part / 2, *before_measurement};
  }
  // Reading may stop inside a character of several bytes: name it whole.
  const std::string_view piece = parts[part].first;
  std::size_t first = stop - start;
  while (first > 0 && (static_cast<unsigned char>(piece[first]) & 0xC0) == 0x80) --first;
  std::size_t last = first + 1;
  while (last < piece.size() && (static_cast<unsigned char>(piece[last]) & 0xC0) == 0x80) ++last;
  const std::string_view character = piece.substr(first, last - first);
  if (character == "\t") {
    return FormulaStop{part / 2, Translatable("Formula",
                                              "La formule s'arrête au caractère « tabulation » : "
                                              "écrivez les opérations avec + - * / et le point "
                                              "décimal.")};
  }
  //: %1 is the character where reading stopped.
  return FormulaStop{part / 2, Translatable("Formula",
                                            "La formule s'arrête au caractère « %1 » : écrivez "
                                            "les opérations avec + - * / et le point décimal.")
                                   .With({Verbatim(std::string(character))})};
}

UserText FormulaCaption(const FormulaPieces& pieces) {
  //: The formula under the results: %1, %2 and %3 are the user's pieces,
  //: around the names of the two measurements; no spaces may be added.
  return Translatable("Formula", "Toc réelle=%1pachymétrie%2tonomètrie%3")
      .With({Verbatim(pieces.Calc0), Verbatim(pieces.Calc1), Verbatim(pieces.Calc2)});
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

UserText BuildReport(const ReportFields& fields) {
  const auto line = [](UserText label, std::string_view text) {
    return std::move(label).With({Verbatim(std::string(text))});
  };
  // Patient records are read on Windows: every line ends with CR LF.
  //: The six lines of the report for the patient record: %1 is the field's
  //: text. Odt is the right eye, Ogche the left.
  return Joined({line(Translatable("Report", "Pachymétrie Odt: %1"), fields.right_pachymetry),
                 line(Translatable("Report", "tonométrie Odt: %1"), fields.right_tonometry),
                 line(Translatable("Report", "Tension réelle Odt: %1"), fields.right_pressure),
                 line(Translatable("Report", "Pachymétrie Ogche: %1"), fields.left_pachymetry),
                 line(Translatable("Report", "tonométrie Ogche: %1"), fields.left_tonometry),
                 line(Translatable("Report", "Tension réelle Ogche: %1"), fields.left_pressure)},
                "\r\n", "\r\n");
}

}  // namespace tensival
