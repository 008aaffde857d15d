// Any text with any count of decimals must end in a text or a FormulaFault:
// never a crash, an undefined operation or another exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "calc/evaluator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int decimals = data[0];
  const std::string_view formula(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    const std::string text = tensival::EvaluateFormula(formula, decimals);
    if (text.empty() || text.find_first_not_of("-+ 0123456789.EINafn") != std::string::npos) {
      std::abort();
    }
  } catch (const tensival::FormulaFault&) {
  }
  return 0;
}
