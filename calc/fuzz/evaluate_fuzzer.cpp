// Any text with any count of decimals must end in a text or a FormulaFault:
// never a crash, an undefined operation or another exception. What the
// editor and the stores rely on must hold too: the formula evaluates exactly
// as the part of it that FormulaReadLength says is read, and FindFormulaStop
// names the piece where that part ends.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "calc/correction.h"
#include "calc/evaluator.h"

namespace {

// The value's bits, or the fault that ended the evaluation.
std::string Outcome(std::string_view formula) {
  try {
    return std::to_string(std::bit_cast<std::uint64_t>(tensival::EvaluateValue(formula)));
  } catch (const tensival::FormulaFault& fault) {
    return fault.what();
  }
}

void CheckReadPrefix(std::string_view formula) {
  std::size_t read = 0;
  try {
    read = tensival::FormulaReadLength(formula);
  } catch (const tensival::FormulaFault&) {
    return;  // nested too deep: nothing is read
  }
  if (read > formula.size() || Outcome(formula) != Outcome(formula.substr(0, read))) std::abort();
}

// Splits `text` into three pieces at the two cuts given, composes them with
// the usual measurements, and checks that FindFormulaStop names the piece
// where reading stops: the one holding the character, or the one before the
// measurement.
void CheckStopPiece(std::string_view text, std::size_t first_cut, std::size_t second_cut) {
  if (first_cut > second_cut) std::swap(first_cut, second_cut);
  const tensival::FormulaPieces pieces{std::string(text.substr(0, first_cut)),
                                       std::string(text.substr(first_cut, second_cut - first_cut)),
                                       std::string(text.substr(second_cut))};
  const std::string composed = tensival::BuildExpression(pieces, "540", "15");
  std::size_t read = 0;
  std::optional<tensival::FormulaRefusal> stop;
  try {
    read = tensival::FormulaReadLength(composed);
    stop = tensival::FindFormulaStop(pieces);
  } catch (const tensival::FormulaFault&) {
    return;
  }
  if (stop.has_value() != (read < composed.size())) std::abort();
  if (!stop) return;
  const std::size_t ends[] = {first_cut, first_cut + 3, second_cut + 3, second_cut + 5};
  std::size_t part = 0;
  while (part < 4 && read >= ends[part]) ++part;
  // A measurement (parts 1 and 3) stands for the piece before it.
  if (stop->piece != part / 2) std::abort();
}

}  // namespace

// The input: the count of decimals, two cuts for the pieces, then the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int decimals = data[0];
  const std::string_view formula(reinterpret_cast<const char*>(data + 3), size - 3);
  try {
    const std::string text = tensival::EvaluateFormula(formula, decimals);
    if (text.empty() || text.find_first_not_of("-+ 0123456789.EINafn") != std::string::npos) {
      std::abort();
    }
  } catch (const tensival::FormulaFault&) {
  }
  CheckReadPrefix(formula);
  CheckStopPiece(formula, data[1] % (formula.size() + 1), data[2] % (formula.size() + 1));
  return 0;
}
