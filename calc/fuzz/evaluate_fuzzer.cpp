// Any text with any count of decimals must end in a text or a FormulaFault:
// never a crash, an undefined operation or another exception. What the
// editor and the stores rely on must hold too: the formula evaluates exactly
// as the part of it that ReadFormula says is read, FindFormulaStop
// names the piece where that part ends, and a formula that CheckFormula
// accepts gives the typical eyes a number and reads any digit-only
// measurements as numbers of their own.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/evaluator.h"
#include "calc/formula_check.h"

namespace {

constexpr std::string_view kNoNumber = "nan";

// The value's bits, kNoNumber, or the fault that ended the evaluation.
std::string Outcome(std::string_view formula) {
  try {
    const double value = tensival::EvaluateValue(formula);
    if (std::isnan(value)) return std::string(kNoNumber);
    return std::to_string(std::bit_cast<std::uint64_t>(value));
  } catch (const tensival::FormulaFault& fault) {
    return fault.what();
  }
}

bool IsNumber(const std::string& outcome) {
  return !outcome.empty() && outcome.find_first_not_of("0123456789") == std::string::npos;
}

void CheckReadPrefix(std::string_view formula) {
  std::size_t read = 0;
  try {
    read = tensival::ReadFormula(formula).length;
  } catch (const tensival::FormulaFault&) {
    return;  // nested too deep: nothing is read
  }
  if (read > formula.size() || Outcome(formula) != Outcome(formula.substr(0, read))) std::abort();
}

// Splits `text` into three pieces at the two cuts given.
tensival::FormulaPieces Cut(std::string_view text, std::size_t first_cut, std::size_t second_cut) {
  if (first_cut > second_cut) std::swap(first_cut, second_cut);
  return {std::string(text.substr(0, first_cut)),
          std::string(text.substr(first_cut, second_cut - first_cut)),
          std::string(text.substr(second_cut))};
}

// Composes `pieces` with the usual measurements, and checks that
// FindFormulaStop names the piece where reading stops: the one holding the
// character, or the one before the measurement.
void CheckStopPiece(const tensival::FormulaPieces& pieces) {
  const std::string composed = tensival::BuildExpression(pieces, "540", "15");
  std::size_t read = 0;
  std::optional<tensival::FormulaRefusal> stop;
  try {
    read = tensival::ReadFormula(composed).length;
    stop = tensival::FindFormulaStop(pieces);
  } catch (const tensival::FormulaFault&) {
    return;
  }
  if (stop.has_value() != (read < composed.size())) std::abort();
  if (!stop) return;
  const std::size_t first_cut = pieces.before_pachymetry.size();
  const std::size_t second_cut = first_cut + pieces.between_measurements.size();
  const std::size_t ends[] = {first_cut, first_cut + 3, second_cut + 3, second_cut + 5};
  std::size_t part = 0;
  while (part < 4 && read >= ends[part]) ++part;
  // A measurement (parts 1 and 3) stands for the piece before it.
  if (stop->piece != part / 2) std::abort();
}

// A measurement of 0 to 63, written with up to three leading zeros.
std::string Measurement(std::uint8_t byte) {
  return std::string(byte >> 6, '0') + std::to_string(byte & 63);
}

// Returns the numbers as a person reads them in `text`: each run of digits
// and points, where it stands and what it writes.
std::vector<tensival::NumberRead> WrittenNumbers(std::string_view text) {
  const auto in_number = [](char c) { return tensival::IsDigit(c) || c == '.'; };
  std::vector<tensival::NumberRead> numbers;
  for (std::size_t i = 0; i < text.size();) {
    if (!in_number(text[i])) {
      ++i;
      continue;
    }
    const std::size_t first = i;
    while (i < text.size() && in_number(text[i])) ++i;
    numbers.push_back({first, i, std::string(text.substr(first, i - first))});
  }
  return numbers;
}

// A formula that CheckFormula accepts gives the typical eyes a number, reads
// exactly the numbers written in it, and reads any measurements as numbers
// of their own: as it would read them with each in parentheses or with a
// leading zero, and to a number unless all these readings fault.
void CheckAcceptedFormula(const tensival::FormulaPieces& pieces, const std::string& pachymetry,
                          const std::string& tonometry) {
  try {
    if (tensival::CheckFormula(pieces)) return;
  } catch (const tensival::FormulaFault&) {
    return;
  }
  for (const tensival::TypicalEye& eye : tensival::kTypicalEyes) {
    const std::string composed = tensival::BuildExpression(pieces, eye.pachymetry, eye.tonometry);
    if (!IsNumber(Outcome(composed)) ||
        tensival::ReadFormula(composed).numbers != WrittenNumbers(composed)) {
      std::abort();
    }
  }
  const std::string outcome = Outcome(tensival::BuildExpression(pieces, pachymetry, tonometry));
  if (outcome == kNoNumber ||
      outcome != Outcome(tensival::BuildExpression(pieces, "(" + pachymetry + ")",
                                                   "(" + tonometry + ")")) ||
      outcome != Outcome(tensival::BuildExpression(pieces, "0" + pachymetry, "0" + tonometry))) {
    std::abort();
  }
}

}  // namespace

// The input: the count of decimals, two cuts for the pieces, a pachymetry
// and a tonometry (see Measurement), then the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  const int decimals = data[0];
  const std::string_view formula(reinterpret_cast<const char*>(data + 5), size - 5);
  try {
    const std::string text = tensival::EvaluateFormula(formula, decimals);
    if (text.empty() || text.find_first_not_of("-+ 0123456789.EINafn") != std::string::npos) {
      std::abort();
    }
  } catch (const tensival::FormulaFault&) {
  }
  CheckReadPrefix(formula);
  const tensival::FormulaPieces pieces =
      Cut(formula, data[1] % (formula.size() + 1), data[2] % (formula.size() + 1));
  CheckStopPiece(pieces);
  CheckAcceptedFormula(pieces, Measurement(data[3]), Measurement(data[4]));
  return 0;
}
