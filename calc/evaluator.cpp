#include "calc/evaluator.h"

#include "calc/evaluator_impl.h"

namespace tensival {
namespace {

const char* FaultMessage(FormulaFault::Kind kind) {
  switch (kind) {
    case FormulaFault::Kind::kDivisionByZero:
      return "Division par zéro en virgule flottante";
    case FormulaFault::Kind::kInvalidOperation:
      return "Opération en virgule flottante incorrecte";
    case FormulaFault::Kind::kOverflow:
      return "Débordement en virgule flottante";
    case FormulaFault::Kind::kTooDeeplyNested:
      break;
  }
  return "Formule trop imbriquée";
}

}  // namespace

FormulaFault::FormulaFault(Kind kind) : std::runtime_error(FaultMessage(kind)), kind_(kind) {}

double EvaluateValue(std::string_view formula) {
  return detail::EvaluateValueIn<Extended>(formula);
}

std::size_t FormulaReadLength(std::string_view formula) {
  return detail::FormulaReadLengthIn<Extended>(formula);
}

std::string EvaluateFormula(std::string_view formula, int decimals) {
  return FormatResult(EvaluateValue(formula), decimals);
}

double NumberValue(std::string_view token) { return detail::NumberValueIn<Extended>(token); }

std::string FormatResult(double value, int decimals) {
  return detail::FormatResultIn<Extended>(value, decimals);
}

}  // namespace tensival
