#include "calc/measurement.h"

#include <algorithm>

#include "calc/evaluator.h"

namespace tensival {

bool IsDigitsOnly(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

bool HoldsMeasurement(std::string_view text) {
  // No cornea is 0 µm thick and no eye has a pressure of 0: a field that
  // starts at "0", or a refused entry put back to "0", is nobody's
  // measurement.
  return std::any_of(text.begin(), text.end(), [](char c) { return IsDigit(c) && c != '0'; });
}

}  // namespace tensival
