// The formula evaluator: reads an arithmetic formula text and returns the
// display text of its value.
//
// Grammar (a Tab or the end of the text ends an expression, spaces are
// skipped everywhere, anything unexpected ends the expression silently):
//   expression = term { ("+" | "-") term }
//   term       = factor { ("*" | "/") factor }
//   factor     = number | "(" expression any-character | ("+" | "-") factor
//   number     = digit { digit | "." }
#ifndef TENSIVAL_CALC_EVALUATOR_H_
#define TENSIVAL_CALC_EVALUATOR_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/user_text.h"

namespace tensival {

// Returns true for the digits "0" to "9", the only ones a number of the
// formula or a measurement is written with.
// Example: IsDigit('7') is true, IsDigit('.') is false.
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An evaluation that cannot give a number, with the message for the user.
class FormulaFault : public UserError {
 public:
  enum class Kind { kDivisionByZero, kInvalidOperation, kOverflow, kTooDeeplyNested };

  // `position` is the index in the formula of the operator, number or
  // parenthesis where the fault arose.
  explicit FormulaFault(Kind kind, std::size_t position = 0);

  Kind kind() const noexcept { return kind_; }
  std::size_t position() const noexcept { return position_; }

 private:
  Kind kind_;
  std::size_t position_;
};

// The deepest nesting of parentheses that `EvaluateFormula` accepts.
inline constexpr int kMaxFormulaNesting = 10000;

// Returns the value of `formula`. Reading stops without complaint at the
// first character that cannot continue the expression; a missing operand
// reads as NaN. Throws `FormulaFault` on a division by zero, zero over zero, a
// value beyond the double range, or parentheses nested deeper than
// `kMaxFormulaNesting`, with the position of the operator, the number or the
// "(" at fault.
// Example: EvaluateValue("0.045*(554-540)+15") == 15.63; EvaluateValue("2+1/0")
//     throws kDivisionByZero at position 3.
double EvaluateValue(std::string_view formula);

// A group that something else than ")" closes: the index of its "(" and of
// the character that closed it, or the formula's size when the end of the
// text did.
struct UnclosedGroup {
  std::size_t opening;
  std::size_t closing;

  friend bool operator==(const UnclosedGroup&, const UnclosedGroup&) = default;
};

// A number as the evaluator reads it: where it is written in the formula,
// from its first digit to just past its last digit or point, spaces within
// included, and the token read, its digits and points without the spaces.
struct NumberRead {
  std::size_t first;
  std::size_t end;
  std::string token;

  friend bool operator==(const NumberRead&, const NumberRead&) = default;
};

// What the evaluator finds reading a formula, exactly as `EvaluateValue`
// reads it, without computing it.
struct FormulaReading {
  // How many characters it reads before it stops: the index of the first
  // character that cannot continue the formula, or the formula's size when
  // it reads the whole text (a parenthesis left open at the end included).
  std::size_t length;
  // The index of the first operand it finds missing, that is of the
  // character it read in the operand's place (an operator with nothing after
  // it, an empty group, an empty formula), or the formula's size when the
  // operand is missing at the end; nothing when every operand is there. A
  // missing operand, and nothing else, makes the value NaN.
  std::optional<std::size_t> missing_operand;
  // The first group, in the order their ends are read, that it closes with
  // a character other than ")" (it takes whatever ends the inner
  // expression: "(2+3]" reads as "(2+3)") or with the end of the text;
  // nothing when ")" closes every group read.
  std::optional<UnclosedGroup> unclosed_group;
  // The numbers it reads, in the order it reads them, up to where it stops.
  // Every number it computes with is one of them, read by NumberValue from
  // its token.
  std::vector<NumberRead> numbers;
};

// Returns what one reading of `formula` finds. Computes nothing, so throws
// only `FormulaFault` for parentheses nested deeper than
// `kMaxFormulaNesting`.
// Example: ReadFormula("0.045*(554-540)15").length == 15, the index of "1";
//     ReadFormula("540+15+").missing_operand == 7;
//     ReadFormula("(2+3]*2").unclosed_group == UnclosedGroup{0, 4};
//     ReadFormula("2 3*(1.5").numbers == {{0, 3, "23"}, {5, 8, "1.5"}}.
FormulaReading ReadFormula(std::string_view formula);

// Returns `EvaluateValue(formula)` written by `FormatResult` with `decimals`
// decimals ("Nan" for a missing operand). Throws as `EvaluateValue` does.
// Example: EvaluateFormula("0.045*(554-540)+15", 1) == "15.6".
std::string EvaluateFormula(std::string_view formula, int decimals);

// Returns the value of the longest leading part of `token` of the form
// digits [ "." digits ]; a second point and all after it are ignored, and an
// empty leading part gives 0. The digits are accumulated in extended
// precision (value * 10 + digit, for every digit, the point skipped), the
// sum is divided once by 10 to the power of the fraction digits, and the
// quotient is rounded to a double. That is the double nearest the token for
// measurement-sized numbers, but a long token can be rounded twice and end
// one unit away from it (about 1 token in 6,000 of up to 25 digits, such as
// "314739.6406594"): stored formulas rely on these digits, so they stay. A
// token with 5120 or more fraction digits gives 0. Throws `FormulaFault`
// (overflow) when the value is beyond the double range.
// Example: NumberValue("1.2.3") == 1.2.
double NumberValue(std::string_view token);

// Returns `value` written with `decimals` decimals (0 to 255; counts above
// 216 act as 216, negative ones as 0), rounding the digits of the stored
// double half away from zero. Magnitudes from 2^120 up are written in a
// ten-character scientific form; a set sign bit always gives a "-".
// Non-finite values are "Nan", "+Inf" and "-Inf". Never throws.
// Example: FormatResult(15.25, 1) == "15.3"; FormatResult(0.15, 1) == "0.1".
std::string FormatResult(double value, int decimals);

}  // namespace tensival

#endif  // TENSIVAL_CALC_EVALUATOR_H_
