/*
 * Splices the measurements as typed between the formula's pieces, has the evaluator read the
 * resulting text, and formats the number for display. A FormulaFault passes through uncaught, so
 * the caller then gets neither pressure nor hints.
 */
#include "calc/correction.h"

#include "calc/evaluator.h"
#include "calc/measurement.h"
#include "calc/plausibility.h"

namespace tensival {

std::string BuildExpression(const FormulaPieces& pieces, std::string_view pachymetry,
                            std::string_view tonometry) {
  std::string expression = pieces.before_pachymetry;
  expression += pachymetry;
  expression += pieces.between_measurements;
  expression += tonometry;
  expression += pieces.after_tonometry;
  return expression;
}

UserText FormulaCaption(const FormulaPieces& pieces) {
  //: The formula under the results: %1, %2 and %3 are the user's pieces,
  //: around the names of the two measurements; no spaces may be added.
  return Translatable("Formula", "Toc réelle=%1pachymétrie%2tonomètrie%3")
      .With({Verbatim(pieces.before_pachymetry), Verbatim(pieces.between_measurements),
             Verbatim(pieces.after_tonometry)});
}

std::optional<double> CorrectedPressureValue(const FormulaPieces& pieces,
                                             std::string_view pachymetry,
                                             std::string_view tonometry) {
  // With the pieces "0.045*(554-", ")+" and "+1", an empty tonometry would give
  // "0.045*(554-540)++1", which reads as 1.63 without any fault.
  if (!HoldsMeasurement(pachymetry) || !HoldsMeasurement(tonometry)) return std::nullopt;
  return EvaluateValue(BuildExpression(pieces, pachymetry, tonometry));
}

CorrectedEye CorrectEye(const FormulaPieces& pieces, std::string_view pachymetry,
                        std::string_view tonometry) {
  const std::optional<double> pressure = CorrectedPressureValue(pieces, pachymetry, tonometry);
  // A NaN pressure still counts as present and shows as "Nan"; the text is empty only when a
  // measurement holds no digit.
  return {pressure ? FormatResult(*pressure, kPressureDecimals) : std::string(),
          PlausibilityHints({pachymetry, tonometry, pressure})};
}

}  // namespace tensival
