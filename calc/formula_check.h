// The checks on a formula: the characters a piece may not hold, and whether
// the formula the three pieces make can be used, read once with the typical
// eyes' measurements; and what it gives those eyes, as the editor shows it.
// All texts are UTF-8; every rule works byte by byte.
#ifndef TENSIVAL_CALC_FORMULA_CHECK_H_
#define TENSIVAL_CALC_FORMULA_CHECK_H_

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "calc/correction.h"
#include "calc/user_text.h"

namespace tensival {

// Returns the message for the first character of x, X, ":" and "," (in that
// order) that `text` holds, or nothing when it holds none of them. The
// characters are refused in every language.
// Example: French(*CheckFormulaPiece("3:4")) ==
//     " Caractère : interdit: Utilisez / pour diviser".
std::optional<UserText> CheckFormulaPiece(std::string_view text);

// Why a formula cannot be used, and what to tell the user.
struct FormulaRefusal {
  // The piece to correct, in the order of FormulaPieces: 0 before the
  // pachymetry, 1 between the measurements, 2 after the tonometry.
  std::size_t piece;
  // A sentence that names what is wrong and says what to do.
  UserText message;
};

// Returns where the evaluator stops reading `pieces` once they are composed
// with the first of the typical eyes' measurements (540 and 15), or nothing when it reads the
// formula to the end (a parenthesis left open at the end included): the piece that holds the
// character where reading stopped, or the one before the measurement where it stopped. Throws
// `FormulaFault` for parentheses nested too deep, as the evaluation would. Example:
// French(FindFormulaStop({"0.045*(554−", ")+", ""})->message) ==
//     "La formule s'arrête au caractère « − » : écrivez les opérations avec
//     + - * / et le point décimal.", in piece 0.
std::optional<FormulaRefusal> FindFormulaStop(const FormulaPieces& pieces);

// The most digits a number written in the formula may have: up to 15, the
// evaluator reads any number as written, to 15 significant digits; with more
// it would keep fewer of them, or read a very long number as 0 or as too
// large to compute.
inline constexpr int kMaxWrittenDigits = 15;

// An eye as common as eyes come, and a second one, for which a usable
// formula must give a number: the first is also the one whose measurements
// the formula is composed with to be read.
struct TypicalEye {
  std::string_view pachymetry;
  std::string_view tonometry;
};
inline constexpr TypicalEye kTypicalEyes[] = {{"540", "15"}, {"600", "20"}};

// Returns why `pieces` cannot be used, the first of these found, or nothing
// when the formula gives each eye a number computed from its measurements
// and from the numbers as they are written:
// - a piece holds a character refused by CheckFormulaPiece (its message);
// - the evaluator does not read the formula to the end (FindFormulaStop);
// - a digit or a point of a piece, spaces between or not, would join a
//   measurement's number (an empty or blank second piece joins the two
//   measurements), as each measurement must be read as its own number;
// - a number is written with a space between two of its characters, which
//   the evaluator skips, reading two numbers as one ("2 3" reads 23);
// - a number holds a second decimal point, after which the evaluator drops
//   the rest of it ("3." stays accepted: its value is what is written);
// - a number has more than kMaxWrittenDigits digits;
// - the formula gives no number (an operation left incomplete);
// - a group is closed by something else than ")" or is left open at the
//   end: the evaluator would take a measurement's digit, or any character,
//   as its end;
// - the formula faults for one of kTypicalEyes (a division by zero, a value
//   beyond the range of numbers).
// Numbers are the evaluator's own (ReadFormula). A message shows a long
// number by its first 20 characters and "…", and a character that cannot be
// seen by its name or its code point ("saut de ligne", "U+202E").
// The refusal names the piece holding the character at fault, or the piece
// before the measurement where it stands; for a group left open, the piece
// holding its "(". Reads the formula composed with the first of
// kTypicalEyes; throws `FormulaFault` for parentheses nested too deep, as
// the evaluation would.
// Example: French(CheckFormula({"0.0.45*(554-", ")+", ""})->message) ==
//     "Le nombre « 0.0.45 » a deux points décimaux : n'en gardez qu'un.", in
//     piece 0.
std::optional<FormulaRefusal> CheckFormula(const FormulaPieces& pieces);

// What one reading of a formula tells: why it cannot be used, and what it
// gives the typical eyes.
struct FormulaInspection {
  // CheckFormula's refusal, or nothing.
  std::optional<FormulaRefusal> refusal;
  // Without a refusal, the value the formula gives each of kTypicalEyes, in
  // their order; empty with one.
  std::vector<double> typical_values;
};

// Returns CheckFormula's refusal of `pieces` and, when there is none, the
// typical eyes' values, from one reading of the formula composed with the
// first typical eye (where it stops, its numbers, operands and groups) and
// one evaluation for each typical eye. Throws as CheckFormula does.
// Example: InspectFormula(DefaultFormula).typical_values is about
//     {15.63, 17.38}.
FormulaInspection InspectFormula(const FormulaPieces& pieces);

// Returns what `pieces` give the typical eyes, as the formula editor shows
// it while they are typed: for a formula CheckFormula accepts, a line for
// each of kTypicalEyes with its corrected pressure as a result shows it,
// followed by the eye's PlausibilityHints, if any, one per line; for a
// formula it refuses, its message alone. Never throws but for memory: a
// formula nested too deep gives the fault's message.
// Example: French(FormulaPreview(DefaultFormula)) == "Pour 540 µm et 15 mm Hg :
//     15.6 mm Hg\nPour 600 µm et 20 mm Hg : 17.9 mm Hg".
UserText FormulaPreview(const FormulaPieces& pieces);

}  // namespace tensival

#endif  // TENSIVAL_CALC_FORMULA_CHECK_H_
