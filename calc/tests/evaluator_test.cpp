/*
 * Pins how the evaluator reads a formula, computes it and writes the result. EvaluateFormula goes
 * from text to text, ReadFormula tells what was read and where, and NumberValue and FormatResult
 * cover the conversions at both ends. Reading is lenient, so many malformed texts still give a
 * value; the ReadFormula tests fix the details that reveal this, such as where reading stopped or
 * which group was not closed by ")". Faults are exceptions carrying a kind, a message and an
 * offset.
 */
#include "calc/evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tensival {
namespace {

// A formula as a test name shows it: long ones cut, so names stay readable.
std::string Shown(const std::string& text) {
  // Counted in bytes. Some formulas here are a million characters long and would flood the output.
  constexpr std::size_t kShownLength = 40;
  return "‹" + text.substr(0, kShownLength) + (text.size() > kShownLength ? "…" : "") + "›";
}

struct TextCase {
  std::string formula;
  std::string expected;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << Shown(c.formula); }

class EvaluatesTo : public testing::TestWithParam<TextCase> {};

TEST_P(EvaluatesTo, OneDecimal) {
  EXPECT_EQ(EvaluateFormula(GetParam().formula, 1), GetParam().expected);
}

// Outside a group, a character that cannot continue the expression ends it without a fault:
// "12)+5" gives 12 and "1e3" gives 1. Inside a group it closes the group instead, so "(2+3]*2" is
// 5*2 = 10. Operators of equal rank go from left to right: 8/4/2 is 1, not 4.
INSTANTIATE_TEST_SUITE_P(
    Reading, EvaluatesTo,
    testing::Values(TextCase{"0.045*(554-540)+15", "15.6"}, TextCase{"0.045*(554-600)+20", "17.9"},
                    TextCase{"0.045*(554-554)+15", "15.0"}, TextCase{"54015", "54015.0"},
                    TextCase{" 2 + 3 ", "5.0"}, TextCase{"2 3", "23.0"}, TextCase{"5 54", "554.0"},
                    TextCase{"1.2.3", "1.2"}, TextCase{"7..5", "7.0"}, TextCase{"3.", "3.0"},
                    TextCase{"2*-3", "-6.0"}, TextCase{"-2*3", "-6.0"}, TextCase{"2+3*4", "14.0"},
                    TextCase{"--5", "5.0"}, TextCase{"+-+5", "-5.0"}, TextCase{"-0", "-0.0"},
                    TextCase{"(2+3", "5.0"}, TextCase{"(2+3]*2", "10.0"}, TextCase{"12)+5", "12.0"},
                    TextCase{"15abc", "15.0"}, TextCase{"8/4/2", "1.0"}, TextCase{"10-4-3", "3.0"},
                    TextCase{"1e3", "1.0"},
                    // A Tab ends an expression like the end does, but closes a group.
                    TextCase{"2\t+5", "2.0"}, TextCase{"(2+3\t*2", "10.0"}));

// Halves round away from zero, judged on the stored double and not on the text: 0.25 is exact and
// gives 0.3, 0.15 is stored slightly below and gives 0.1, 0.45 slightly above and gives 0.5. A
// negative value that rounds to zero keeps its sign. In scientific form a space takes the place of
// the minus sign.
INSTANTIATE_TEST_SUITE_P(Rounding, EvaluatesTo,
                         testing::Values(TextCase{"0.25", "0.3"}, TextCase{"-0.25", "-0.3"},
                                         TextCase{"15.25", "15.3"}, TextCase{"9.96", "10.0"},
                                         TextCase{"0.15", "0.1"}, TextCase{"1.15", "1.1"},
                                         TextCase{"0.95", "0.9"}, TextCase{"0.45", "0.5"},
                                         TextCase{"-0.01", "-0.0"},
                                         TextCase{"12345678901234567890", "12345678901234567170.0"},
                                         TextCase{"1" + std::string(308, '0'), " 1.0E+0308"},
                                         TextCase{"-0.045*1" + std::string(39, '0'), "-4.5E+0037"},
                                         TextCase{"0.045*1" + std::string(39, '0'), " 4.5E+0037"}));

// A missing operand is NaN rather than a plausible number, and NaN never
// faults: an empty field must not pass for a measurement.
INSTANTIATE_TEST_SUITE_P(MissingOperand, EvaluatesTo,
                         testing::Values(TextCase{"", "Nan"}, TextCase{"0.045*(554-)+15", "Nan"},
                                         TextCase{"2*", "Nan"}, TextCase{"()/0", "Nan"},
                                         TextCase{"é5", "Nan"}, TextCase{"5é", "5.0"}));

struct FaultCase {
  std::string formula;
  FormulaFault::Kind kind;
  std::string message;
  std::size_t position;  // of the operator, number or "(" at fault
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << Shown(c.formula); }

class Faults : public testing::TestWithParam<FaultCase> {};

// EXPECT_THROW would check the type alone; catching the fault gives access to its kind, text and
// position.
TEST_P(Faults, EndTheEvaluationWithTheirMessage) {
  try {
    EvaluateFormula(GetParam().formula, 1);
    // Without this line, a formula that evaluates normally would pass.
    FAIL() << "no fault";
  } catch (const FormulaFault& fault) {
    EXPECT_EQ(fault.kind(), GetParam().kind);
    EXPECT_STREQ(fault.what(), GetParam().message.c_str());
    EXPECT_EQ(fault.position(), GetParam().position);
  }
}

const std::string kDivisionByZero = "Division par zéro en virgule flottante";
const std::string kInvalid = "Opération en virgule flottante incorrecte";
const std::string kOverflow = "Débordement en virgule flottante";
const std::string kTooDeep = "Formule trop imbriquée";
// 1e200 is a valid double, but its square is not. The text is 201 characters long, so an operator
// right after it is at offset 201.
const std::string kHuge = "1" + std::string(200, '0');

// 1e308 is still below the largest double, about 1.8e308: reading it succeeds and the addition
// overflows, which puts the fault on the "+" at 309.
const std::string kLargest = "1" + std::string(308, '0');

// Reading a number can overflow too: the 310 nines fault at 2, where they start. 0/0 is an invalid
// operation, not a division by zero. Too deep a nesting is reported at the first parenthesis past
// the bound; offsets start at 0, so that is kMaxFormulaNesting itself.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, Faults,
    testing::Values(
        FaultCase{"1/0", FormulaFault::Kind::kDivisionByZero, kDivisionByZero, 1},
        FaultCase{"2+1/0+3", FormulaFault::Kind::kDivisionByZero, kDivisionByZero, 3},
        FaultCase{"-1/(2-2)", FormulaFault::Kind::kDivisionByZero, kDivisionByZero, 2},
        FaultCase{"0/0", FormulaFault::Kind::kInvalidOperation, kInvalid, 1},
        FaultCase{"1+" + std::string(310, '9'), FormulaFault::Kind::kOverflow, kOverflow, 2},
        FaultCase{kHuge + "*" + kHuge, FormulaFault::Kind::kOverflow, kOverflow, 201},
        FaultCase{kHuge + "/0." + std::string(200, '0') + "1", FormulaFault::Kind::kOverflow,
                  kOverflow, 201},
        FaultCase{"-" + kHuge + "*" + kHuge + "+1", FormulaFault::Kind::kOverflow, kOverflow, 202},
        FaultCase{kLargest + "+" + kLargest, FormulaFault::Kind::kOverflow, kOverflow, 309},
        FaultCase{std::string(kMaxFormulaNesting + 1, '(') + "1",
                  FormulaFault::Kind::kTooDeeplyNested, kTooDeep, kMaxFormulaNesting},
        FaultCase{std::string(1'000'000, '('), FormulaFault::Kind::kTooDeeplyNested, kTooDeep,
                  kMaxFormulaNesting}));

// The bound is inclusive, and signs do not count towards it. A million minus signs cancel in pairs
// and one fewer leaves -5; an evaluator that recursed once per sign would risk exhausting the
// stack here.
TEST(EvaluateFormula, NestingUpToTheBoundAndAnyStackOfSignsEvaluate) {
  EXPECT_EQ(EvaluateFormula(std::string(kMaxFormulaNesting, '(') + "7", 1), "7.0");
  EXPECT_EQ(EvaluateFormula(std::string(1'000'000, '-') + "5", 1), "5.0");
  EXPECT_EQ(EvaluateFormula(std::string(999'999, '-') + "5", 1), "-5.0");
}

TEST(EvaluateFormula, LongFormulaIsReadWhole) {
  std::string formula = "0";
  for (int i = 0; i < 100'000; ++i) formula += "+1";
  EXPECT_EQ(EvaluateFormula(formula, 0), "100000");
}

// Reading to the end does not make a formula well formed: "1.2.3" is consumed to its length of 5
// although its value is 1.2, and "2*" is consumed without its second operand.
struct ReadCase {
  std::string formula;
  std::size_t read;  // where reading stops; the length when read to the end
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << Shown(c.formula); }

class ReadLengthOf : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadLengthOf, WhereReadingStops) {
  // Reading does not report arithmetic faults: "1/(540-540)*0+15" is read to 16, its full length,
  // although evaluating it divides by zero.
  EXPECT_EQ(ReadFormula(GetParam().formula).length, GetParam().read);
}

// The evaluator's own reading, arithmetic faults aside: a formula read to
// the end is the whole text.
INSTANTIATE_TEST_SUITE_P(
    Formulas, ReadLengthOf,
    testing::Values(ReadCase{"0.045*(554-540)+15", 18}, ReadCase{"", 0}, ReadCase{" 2 + 3 ", 7},
                    ReadCase{"(2+3", 4}, ReadCase{"(2+3]*2", 7}, ReadCase{"1.2.3", 5},
                    ReadCase{"1/(540-540)*0+15", 16}, ReadCase{"2*", 2},
                    // The typographic minus is 3 bytes; the first closes the group.
                    ReadCase{"0.045*(554−540)+15", 11}, ReadCase{"(554-540)×0.045+15", 9},
                    ReadCase{"0.045*(554-540)15", 15}, ReadCase{"0.045*(554-540)+15)*1.1", 18},
                    ReadCase{"12)+5", 2}, ReadCase{"15abc", 2}, ReadCase{"1e3", 1},
                    ReadCase{"2\t+5", 1}, ReadCase{"15\t", 2}, ReadCase{"(2+3\t*2", 7},
                    ReadCase{std::string(1'000'000, '-') + "5", 1'000'001}));

// The offset is where an operand was expected: 5 in "(2)*()", at the last parenthesis, and 8 in
// "540+15+ ", because the trailing space is skipped first.
struct MissingCase {
  std::string formula;
  std::optional<std::size_t> missing;  // where the first operand is missing
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << Shown(c.formula); }

class MissingOperandOf : public testing::TestWithParam<MissingCase> {};

// Exactly the formulas whose value is NaN.
TEST_P(MissingOperandOf, Formula) {
  EXPECT_EQ(ReadFormula(GetParam().formula).missing_operand, GetParam().missing);
  // Ties reading to evaluation, so a change to one that the other does not follow fails. The
  // formulas in the table must not fault, as the exception would end the test.
  EXPECT_EQ(std::isnan(EvaluateValue(GetParam().formula)), GetParam().missing.has_value());
}

INSTANTIATE_TEST_SUITE_P(Formulas, MissingOperandOf,
                         testing::Values(MissingCase{"0.045*(554-540)+15", std::nullopt},
                                         MissingCase{"", 0}, MissingCase{"540+15+", 7},
                                         MissingCase{"540+15+ ", 8}, MissingCase{"(2)*()", 5},
                                         MissingCase{"0.045*(554-)+15", 11}, MissingCase{"2*+-", 4},
                                         MissingCase{"--5", std::nullopt},
                                         MissingCase{"(2+3", std::nullopt},
                                         // Only what is read: the rest is ignored.
                                         MissingCase{"15)*", std::nullopt}));

// The group is given by the offset of its "(" and the offset of what closed it: {0, 4} for
// "(2+3]*2". When the text ends first, the second offset is its length, as in {2, 6} for "1*((2)".
struct UnclosedCase {
  std::string formula;
  std::optional<UnclosedGroup> group;
};

void PrintTo(const UnclosedCase& c, std::ostream* os) { *os << Shown(c.formula); }

class UnclosedGroupOf : public testing::TestWithParam<UnclosedCase> {};

TEST_P(UnclosedGroupOf, Formula) {
  // In "(((0)15" the 1 at offset 5 closes the group opened at 1, then the last 5 closes the one
  // opened at 0. The first of these is the one reported.
  EXPECT_EQ(ReadFormula(GetParam().formula).unclosed_group, GetParam().group);
}

// The evaluator reads each of these; only ")" closes a group as written.
INSTANTIATE_TEST_SUITE_P(
    Formulas, UnclosedGroupOf,
    testing::Values(UnclosedCase{"0.045*(554-540)+15", std::nullopt},
                    UnclosedCase{"((2)*(3))", std::nullopt}, UnclosedCase{"(2+3]*2", {{0, 4}}},
                    UnclosedCase{"(2+3", {{0, 4}}}, UnclosedCase{"1*((2)", {{2, 6}}},
                    // A measurement's digits closing groups: "(((0)15".
                    UnclosedCase{"(((0)15", {{1, 5}}}, UnclosedCase{"(2\t+1", {{0, 2}}},
                    // The first closed, not the first opened.
                    UnclosedCase{"((1]+2)", {{1, 3}}},
                    // Only what is read: the rest is ignored.
                    UnclosedCase{"15)+(", std::nullopt}));

// Each number has its start, the offset just past its last character, and its text without inner
// spaces: "2 3" from 1 to 4 is read as "23".
struct NumbersCase {
  std::string formula;
  std::vector<NumberRead> numbers;
};

void PrintTo(const NumbersCase& c, std::ostream* os) { *os << Shown(c.formula); }

class NumbersReadIn : public testing::TestWithParam<NumbersCase> {};

TEST_P(NumbersReadIn, Formula) {
  EXPECT_EQ(ReadFormula(GetParam().formula).numbers, GetParam().numbers);
}

// Where each number the evaluator reads is written, and what it reads.
INSTANTIATE_TEST_SUITE_P(
    Formulas, NumbersReadIn,
    testing::Values(NumbersCase{"0.045*(554-540)+15",
                                {{0, 5, "0.045"}, {7, 10, "554"}, {11, 14, "540"}, {16, 18, "15"}}},
                    // Spaces inside a number are skipped; around it they are not its own.
                    NumbersCase{" 2 3 *( 1.5", {{1, 4, "23"}, {8, 11, "1.5"}}},
                    NumbersCase{"1. 5.2+3..", {{0, 6, "1.5.2"}, {7, 10, "3.."}}},
                    // A point does not begin a number, and a digit that closes a group
                    // is not one.
                    NumbersCase{".5", {}}, NumbersCase{"(((0)15", {{3, 4, "0"}}},
                    // Only what is read, up to a Tab.
                    NumbersCase{"1\t2", {{0, 1, "1"}}}, NumbersCase{"", {}}));

// A caller of ReadFormula must expect this exception, even though reading leaves arithmetic faults
// aside.
TEST(ReadFormula, TooDeepANestingFaultsAsTheEvaluationDoes) {
  EXPECT_THROW(ReadFormula(std::string(kMaxFormulaNesting + 1, '(') + "1"), FormulaFault);
}

struct NumberCase {
  std::string token;
  double expected;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << Shown(c.token); }

class NumberValueOf : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberValueOf, LongestLeadingNumber) {
  EXPECT_EQ(NumberValue(GetParam().token), GetParam().expected);
}

// A number too small for a double becomes 0 without a fault, while 320 zeros after the point and
// then a 5 still give the subnormal 5e-321. The 20-digit integer has no exact double and gives the
// nearest one.
INSTANTIATE_TEST_SUITE_P(Tokens, NumberValueOf,
                         testing::Values(NumberCase{"1.2.3", 1.2}, NumberCase{"7..5", 7},
                                         NumberCase{"3.", 3}, NumberCase{"554", 554},
                                         NumberCase{"0.5", 0.5},
                                         NumberCase{"12345678901234567890", 12345678901234567168.0},
                                         NumberCase{"0." + std::string(5119, '0') + "1", 0},
                                         NumberCase{"0." + std::string(400, '0') + "1", 0},
                                         NumberCase{"0." + std::string(320, '0') + "5", 5e-321},
                                         NumberCase{"1" + std::string(308, '0'), 1e308}));

// The count of decimals is a request: scientific form ignores it, and counts out of range are
// clamped.
struct FormatCase {
  double value;
  int decimals;
  std::string expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << c.value << " with " << c.decimals << " decimals";
}

class FormatResultOf : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatResultOf, Text) {
  EXPECT_EQ(FormatResult(GetParam().value, GetParam().decimals), GetParam().expected);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// 1e36 is still written in full, with 19 significant digits and then zeros, while 2 to the power
// 120, about 1.33e36, is already in scientific form, with one decimal even when 5 are asked for.
// Rounding can raise the exponent: 9.96e40 becomes 1.0E+0041.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatResultOf,
    testing::Values(
        FormatCase{2.5, 0, "3"}, FormatCase{-2.5, 0, "-3"}, FormatCase{0.4, 0, "0"},
        FormatCase{2.675, 2, "2.67"}, FormatCase{0.125, 2, "0.13"}, FormatCase{-0.0, 1, "-0.0"},
        FormatCase{99.95, 1, "100.0"}, FormatCase{1.5, 3, "1.500"}, FormatCase{5e-324, 1, "0.0"},
        FormatCase{0.1, 20, "0.10000000000000001000"},
        FormatCase{1e36, 1, "1000000000000000042" + std::string(18, '0') + ".0"},
        FormatCase{std::ldexp(1.0, 120), 1, " 1.3E+0036"},
        FormatCase{-std::ldexp(1.0, 120), 5, "-1.3E+0036"}, FormatCase{9.96e40, 1, " 1.0E+0041"},
        FormatCase{1.7976931348623157e308, 1, " 1.8E+0308"}, FormatCase{std::nan(""), 1, "Nan"},
        FormatCase{kInf, 1, "+Inf"}, FormatCase{-kInf, 1, "-Inf"}));

TEST(FormatResult, DecimalCountsAreClamped) {
  EXPECT_EQ(FormatResult(0.5, 255), FormatResult(0.5, 216));
  // "0." and 216 decimals, which shows that the upper bound is 216.
  EXPECT_EQ(FormatResult(0.5, 216).size(), 218U);
  // A negative count acts as zero decimals, and the half then rounds up to 1.
  EXPECT_EQ(FormatResult(0.5, -3), "1");
}

}  // namespace
}  // namespace tensival
