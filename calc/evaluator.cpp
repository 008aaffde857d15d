/*
 * Binds the evaluator's templates to the Extended type and supplies the messages of its faults.
 * Functions that calculate hold an ExtendedPrecisionScope until they return; ReadFormula does
 * without, since it reads with arithmetic switched off.
 */
#include "calc/evaluator.h"

#include "calc/evaluator_impl.h"

namespace tensival {
namespace {

UserText FaultMessage(FormulaFault::Kind kind) {
  switch (kind) {
    case FormulaFault::Kind::kDivisionByZero:
      return Translatable("FormulaFault", "Division par zéro en virgule flottante");
    case FormulaFault::Kind::kInvalidOperation:
      return Translatable("FormulaFault", "Opération en virgule flottante incorrecte");
    case FormulaFault::Kind::kOverflow:
      return Translatable("FormulaFault", "Débordement en virgule flottante");
    case FormulaFault::Kind::kTooDeeplyNested:
      // Leaves for the return after the switch, so that the function ends in a return whatever the
      // kind.
      break;
  }
  return Translatable("FormulaFault", "Formule trop imbriquée");
}

}  // namespace

FormulaFault::FormulaFault(Kind kind, std::size_t position)
    : UserError(FaultMessage(kind)), kind_(kind), position_(position) {}

double EvaluateValue(std::string_view formula) {
  // Named so that it lasts until the result is computed; an unnamed temporary would end with its
  // own statement.
  const ExtendedPrecisionScope precision;
  return detail::EvaluateValueIn<Extended>(formula);
}

FormulaReading ReadFormula(std::string_view formula) {
  return detail::ReadFormulaIn<Extended>(formula);
}

std::string EvaluateFormula(std::string_view formula, int decimals) {
  return FormatResult(EvaluateValue(formula), decimals);
}

double NumberValue(std::string_view token) {
  const ExtendedPrecisionScope precision;
  return detail::NumberValueIn<Extended>(token);
}

std::string FormatResult(double value, int decimals) {
  const ExtendedPrecisionScope precision;
  return detail::FormatResultIn<Extended>(value, decimals);
}

}  // namespace tensival
