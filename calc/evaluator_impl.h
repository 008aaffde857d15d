// The evaluator's rules, written once for any extended type X, so that the
// native and the portable type can be run side by side and compared.
// Include evaluator.h instead unless you need to choose the type.
#ifndef TENSIVAL_CALC_EVALUATOR_IMPL_H_
#define TENSIVAL_CALC_EVALUATOR_IMPL_H_

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/evaluator.h"
#include "calc/extended.h"

namespace tensival::detail {

// A token with this many fraction digits or more reads as 0.
inline constexpr int kFractionDigitsGivingZero = 5120;

// Rounds an extended result to a double; a finite operation whose rounded
// result is infinite has overflowed.
template <class X>
double RoundChecked(double a, double b, const X& exact) {
  const double result = static_cast<double>(exact);
  if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) {
    throw FormulaFault(FormulaFault::Kind::kOverflow);
  }
  return result;
}

template <class X>
double Add(double a, double b) {
  return RoundChecked(a, b, X(a) + X(b));
}

template <class X>
double Subtract(double a, double b) {
  return RoundChecked(a, b, X(a) - X(b));
}

template <class X>
double Multiply(double a, double b) {
  return RoundChecked(a, b, X(a) * X(b));
}

// Faults are decided from the operands so that every compiler and
// optimisation level agrees; a NaN operand (a missing number) is not a fault.
template <class X>
double Divide(double a, double b) {
  if (b == 0 && !std::isnan(a)) {
    throw FormulaFault(a == 0 ? FormulaFault::Kind::kInvalidOperation
                              : FormulaFault::Kind::kDivisionByZero);
  }
  return RoundChecked(a, b, X(a) / X(b));
}

template <class X>
double NumberValueIn(std::string_view token) {
  using std::isinf;
  if (token.empty() || !IsDigit(token.front())) return 0;
  X value = 0;
  int fraction_digits = 0;
  bool seen_point = false;
  for (const char c : token) {
    if (c == '.') {
      if (seen_point) break;
      seen_point = true;
      continue;
    }
    if (!IsDigit(c)) break;
    if (seen_point && fraction_digits < kFractionDigitsGivingZero) ++fraction_digits;
    // Once infinite the value stays so, and leading zeros leave it 0: both
    // skips keep huge tokens linear and cheap without changing the result.
    const int digit = c - '0';
    if (!isinf(value) && (value != 0 || digit != 0)) value = value * 10 + digit;
  }
  if (fraction_digits >= kFractionDigitsGivingZero) return 0;
  if (isinf(value)) throw FormulaFault(FormulaFault::Kind::kOverflow);
  const double result = static_cast<double>(value / PowerOfTen<X>(fraction_digits));
  if (std::isinf(result)) throw FormulaFault(FormulaFault::Kind::kOverflow);
  return result;
}

// The scaled magnitude's digit string d0..d18.
class DigitString {
 public:
  explicit DigitString(std::uint64_t d) {
    for (std::size_t i = digits_.size(); i-- > 0; d /= 10) digits_[i] = static_cast<int>(d % 10);
  }

  int operator[](int place) const {
    return place < static_cast<int>(digits_.size()) ? digits_[static_cast<std::size_t>(place)] : 0;
  }

  // Adds one at `place`, carrying towards d0.
  void RoundUpAt(int place) {
    for (auto i = static_cast<std::size_t>(place); ++digits_[i] == 10 && i > 0; --i) digits_[i] = 0;
  }

  void Append(std::string& out, int first, int last) const {
    for (int place = first; place <= last; ++place) out += static_cast<char>('0' + (*this)[place]);
  }

 private:
  std::array<int, 19> digits_{};
};

template <class X>
std::uint64_t RoundHalfEven(const X& x) {
  using std::floor;
  const X whole = floor(x);
  const X fraction = x - whole;
  auto result = static_cast<std::uint64_t>(whole);
  if (fraction > X(0.5) || (fraction == X(0.5) && (result & 1U))) ++result;
  return result;
}

// The most decimals a result is written with; larger counts act as this.
inline constexpr int kMaxDecimals = 216;
// The scaled magnitude, below 16, is rounded to this many places after d1.
inline constexpr int kScaledPlaces = 17;
// The last place of the digit string; places beyond it read as 0.
inline constexpr int kLastDigitPlace = kScaledPlaces + 1;
// Results up to 10^(kMaxFixedExponent + 1), about 2^120, are written in full.
inline constexpr int kMaxFixedExponent = 35;

// A finite magnitude as d0 d1 . d2 d3 ... × 10^exponent, where d0 is 0 or 1.
struct ScaledMagnitude {
  DigitString digits;
  int exponent;
};

template <class X>
ScaledMagnitude Scale(double magnitude) {
  X a = X(magnitude);
  int e10 = 0;
  if (a >= 10) {
    for (;;) {
      using std::frexp;
      int e2 = 0;
      frexp(a, &e2);
      const int k = (e2 - 1) * 19728 / 65536;  // floor(log10(2) * e), never too high
      if (k == 0) break;
      a = a / PowerOfTen<X>(k);
      e10 += k;
    }
  }
  return {DigitString(RoundHalfEven<X>(a * PowerOfTen<X>(kScaledPlaces))), e10};
}

// All the integer digits, then `decimals` decimals.
inline std::string FixedText(ScaledMagnitude m, int decimals, bool negative) {
  DigitString& d = m.digits;
  const int n = m.exponent + 1 + decimals;
  if (n < kLastDigitPlace && d[n + 1] >= 5) d.RoundUpAt(n);
  std::string out;
  if (negative) out += '-';
  if (d[0] == 1) out += '1';
  d.Append(out, 1, m.exponent + 1);
  if (decimals > 0) {
    out += '.';
    d.Append(out, m.exponent + 2, m.exponent + 1 + decimals);
  }
  return out;
}

// Ten characters: a sign or a space, two significant digits and a four-digit
// exponent, as " 1.3E+0036".
inline std::string ScientificText(ScaledMagnitude m, bool negative) {
  DigitString& d = m.digits;
  if (d[3] >= 5) d.RoundUpAt(2);
  const int first = d[0] == 1 ? 0 : 1;
  const int exponent = d[0] == 1 ? m.exponent + 1 : m.exponent;
  std::string out;
  out += negative ? '-' : ' ';
  d.Append(out, first, first);
  out += '.';
  d.Append(out, first + 1, first + 1);
  out += "E+";
  const std::string digits = std::to_string(exponent);
  out.append(4 - std::min<std::size_t>(4, digits.size()), '0');
  out += digits;
  return out;
}

template <class X>
std::string FormatResultIn(double value, int decimals) {
  if (std::isnan(value)) return "Nan";
  if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
  const bool negative = std::signbit(value);
  const ScaledMagnitude m = Scale<X>(std::fabs(value));
  if (m.exponent <= kMaxFixedExponent) {
    return FixedText(m, std::clamp(decimals, 0, kMaxDecimals), negative);
  }
  return ScientificText(m, negative);
}

// The evaluation state: one per call, passed to every reading routine.
struct Reader {
  std::string_view text;
  std::size_t position = 0;
  char c = 0;             // the lookahead
  bool past_end = false;  // c is the end marker yielded past the last character
  // Off when only the extent of the reading is wanted: no arithmetic is done,
  // so no arithmetic fault can end the reading early.
  bool compute = true;
  int nesting = 0;
  // Where the first operand found missing would have begun; npos while none is.
  std::size_t missing_operand = std::string_view::npos;
  // The first group closed by anything but ")", or by the end of the text.
  std::optional<UnclosedGroup> unclosed_group;
  // The operator, number or parenthesis being worked on: where a fault arises.
  std::size_t at = 0;
  // Kept here rather than in each factor's frame, so that deep nesting costs
  // as little stack as possible.
  std::string token;
  // Where the numbers read go, when they are wanted.
  std::vector<NumberRead>* numbers = nullptr;
};

// Yielded past the end of the text, so that the end ends an expression just
// as a Tab inside the text does.
inline constexpr char kEndMarker = '\t';

// next-char = any character except " "
inline void NextChar(Reader& r) {
  do {
    if (r.position >= r.text.size()) {
      r.c = kEndMarker;
      r.past_end = true;
      return;
    }
    r.c = r.text[r.position++];
  } while (r.c == ' ');
}

template <class X>
double ParseExpression(Reader& r);

// number = digit { digit | "." }
// Out of line: every level of nesting pays ParseFactor's frame, and the
// number's locals would make it larger.
template <class X>
[[gnu::noinline]] double ReadNumber(Reader& r) {
  const std::size_t start = r.position - 1;
  std::size_t end = r.position;
  r.token.assign(1, r.c);
  for (NextChar(r); r.c == '.' || IsDigit(r.c); NextChar(r)) {
    r.token += r.c;
    end = r.position;
  }
  if (r.numbers != nullptr) r.numbers->push_back({start, end, r.token});
  if (!r.compute) return 0;
  r.at = start;
  return NumberValueIn<X>(r.token);
}

// factor = number | "(" expression any-character | ("+" | "-") factor
template <class X>
double ParseFactor(Reader& r) {
  NextChar(r);
  // Stacked signs are folded in a loop: negation is exact, so this gives the
  // recursive reading's value without a stack frame per sign.
  bool negate = false;
  for (; r.c == '+' || r.c == '-'; NextChar(r)) negate ^= r.c == '-';
  double value = std::numeric_limits<double>::quiet_NaN();
  if (IsDigit(r.c)) {
    value = ReadNumber<X>(r);
  } else if (r.c == '(') {
    const std::size_t opening = r.position - 1;
    if (++r.nesting > kMaxFormulaNesting) {
      r.at = opening;
      throw FormulaFault(FormulaFault::Kind::kTooDeeplyNested);
    }
    value = ParseExpression<X>(r);
    --r.nesting;
    if (r.c != ')' && !r.unclosed_group) {
      r.unclosed_group = UnclosedGroup{opening, r.past_end ? r.text.size() : r.position - 1};
    }
    NextChar(r);  // whatever ended the group, normally ")"
  } else if (r.missing_operand == std::string_view::npos) {
    r.missing_operand = r.past_end ? r.text.size() : r.position - 1;
  }
  return negate ? -value : value;
}

// term = factor { ("*" | "/") factor }
template <class X>
double ParseTerm(Reader& r) {
  double value = ParseFactor<X>(r);
  while (r.c == '*' || r.c == '/') {
    const char op = r.c;
    const std::size_t at = r.position - 1;
    const double operand = ParseFactor<X>(r);
    if (r.compute) {
      r.at = at;
      value = op == '*' ? Multiply<X>(value, operand) : Divide<X>(value, operand);
    }
  }
  return value;
}

// expression = term { ("+" | "-") term }
template <class X>
double ParseExpression(Reader& r) {
  double value = ParseTerm<X>(r);
  while (r.c == '+' || r.c == '-') {
    const char op = r.c;
    const std::size_t at = r.position - 1;
    const double operand = ParseTerm<X>(r);
    if (r.compute) {
      r.at = at;
      value = op == '+' ? Add<X>(value, operand) : Subtract<X>(value, operand);
    }
  }
  return value;
}

// Reads the whole of `r`'s text; a fault gives the place where it arose.
template <class X>
double ReadExpression(Reader& r) {
  try {
    return ParseExpression<X>(r);
  } catch (const FormulaFault& fault) {
    throw FormulaFault(fault.kind(), r.at);
  }
}

template <class X>
double EvaluateValueIn(std::string_view formula) {
  Reader reader;
  reader.text = formula;
  return ReadExpression<X>(reader);
}

template <class X>
FormulaReading ReadFormulaIn(std::string_view formula) {
  std::vector<NumberRead> numbers;
  Reader reader;
  reader.text = formula;
  reader.compute = false;
  reader.numbers = &numbers;
  ReadExpression<X>(reader);
  // Reading ended at the character last read, unless it ran past the end.
  const std::size_t length = reader.past_end ? formula.size() : reader.position - 1;
  std::optional<std::size_t> missing_operand;
  if (reader.missing_operand != std::string_view::npos) missing_operand = reader.missing_operand;
  return {length, missing_operand, reader.unclosed_group, std::move(numbers)};
}

}  // namespace tensival::detail

#endif  // TENSIVAL_CALC_EVALUATOR_IMPL_H_
