// The evaluator's digits do not depend on the thread's x87 control word or
// SSE control register: a library loaded into the process may lower the
// precision, change the rounding, unmask exceptions or flush denormals, and
// the results must stay those of a 64-bit significand rounded to nearest, as
// the portable type gives them, with faults reported rather than trapped.
#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cstdint>
#include <string>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "calc/evaluator.h"
#include "calc/evaluator_impl.h"

namespace tensival {
namespace {

// Only where Extended is the x87 type: elsewhere no control word is read.
#if TENSIVAL_NATIVE_EXTENDED && (defined(__x86_64__) || defined(__i386__))

std::uint16_t ControlWord() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word) : : "memory");
  return word;
}

void SetControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word) : "memory"); }

struct PrecisionCase {
  std::string formula;
  int decimals;
  std::string expected;  // with a 64-bit significand, rounding to nearest
};

void PrintTo(const PrecisionCase& c, std::ostream* os) {
  *os << "‹" << c.formula << "› with " << c.decimals;
}

// A control word as another library may leave it: the precision field
// (bits 8 and 9) and the rounding field (bits 10 and 11) of the word found.
struct Setting {
  const char* name;
  std::uint16_t precision_and_rounding;
};

constexpr Setting kSettings[] = {
    {"24-bit significand", 0x0000},
    {"53-bit significand", 0x0200},
    {"rounding toward zero", 0x0F00},
};

class UnderAnyControlWord : public testing::TestWithParam<PrecisionCase> {};

TEST_P(UnderAnyControlWord, GivesTheDigitsOfTheExtendedType) {
  const PrecisionCase& c = GetParam();
  using Portable = boost::multiprecision::cpp_bin_float_double_extended;
  EXPECT_EQ(
      detail::FormatResultIn<Portable>(detail::EvaluateValueIn<Portable>(c.formula), c.decimals),
      c.expected);
  EXPECT_EQ(EvaluateFormula(c.formula, c.decimals), c.expected);
  const std::uint16_t found = ControlWord();
  for (const Setting& setting : kSettings) {
    const auto word =
        static_cast<std::uint16_t>((found & ~0x0F00) | setting.precision_and_rounding);
    SetControlWord(word);
    const std::string text = EvaluateFormula(c.formula, c.decimals);
    const std::uint16_t after = ControlWord();
    SetControlWord(found);
    EXPECT_EQ(text, c.expected) << setting.name;
    EXPECT_EQ(after, word) << setting.name << ": the control word was not put back";
  }
}

// Each of these comes out with other digits under each of the settings
// above when nothing sets the precision and the rounding back.
INSTANTIATE_TEST_SUITE_P(
    Formulas, UnderAnyControlWord,
    testing::Values(PrecisionCase{"816.5*442.7/23.00+540", 1, "16255.9"},
                    PrecisionCase{"110.4*302.5/368+396.5", 1, "487.3"},
                    PrecisionCase{"407.0*921.9/386.32+444", 1, "1415.3"},
                    PrecisionCase{"662.269*536.407/662.1+824", 17, "1360.54391705633589000"},
                    PrecisionCase{"296.5*151.45/976.62+2.86", 17, "48.83993590137411900"}));

struct OutcomeCase {
  std::string formula;
  std::string expected;  // the text, or the fault's message
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
  *os << "‹" << c.formula.substr(0, 40) << (c.formula.size() > 40 ? "…›" : "›");
}

std::string Outcome(const std::string& formula) {
  try {
    return EvaluateFormula(formula, 1);
  } catch (const FormulaFault& fault) {
    return fault.what();
  }
}

const std::string kHuge = "1" + std::string(200, '0');
// 10^-309 reads as a denormal double.
const std::string kDenormal = "0." + std::string(308, '0') + "1";

// A fault of each kind, of a number and of an operation, and usual
// arithmetic, whose inexact results trap when that exception is unmasked.
const auto kOutcomes =
    testing::Values(OutcomeCase{"0.045*(554-540)+15", "15.6"},
                    OutcomeCase{std::string(310, '9'), "Débordement en virgule flottante"},
                    OutcomeCase{kHuge + "*" + kHuge, "Débordement en virgule flottante"},
                    OutcomeCase{"1/0", "Division par zéro en virgule flottante"},
                    OutcomeCase{"0/0", "Opération en virgule flottante incorrecte"},
                    OutcomeCase{"1/" + kDenormal, "Débordement en virgule flottante"},
                    OutcomeCase{kDenormal + "/0", "Division par zéro en virgule flottante"});

// Control words with exceptions unmasked: 0x1332, which some language
// runtimes set (invalid operation, division by zero and overflow unmasked),
// and every exception unmasked.
constexpr std::uint16_t kUnmaskedWords[] = {0x1332, 0x0300};

class UnderUnmaskedX87Exceptions : public testing::TestWithParam<OutcomeCase> {};

TEST_P(UnderUnmaskedX87Exceptions, FaultsAreReportedAndNothingIsLeftToTrap) {
  const std::uint16_t found = ControlWord();
  for (const std::uint16_t unmasked : kUnmaskedWords) {
    SetControlWord(unmasked);
    const std::uint16_t word = ControlWord();  // as the unit reads it back
    const std::string outcome = Outcome(GetParam().formula);
    const std::uint16_t after = ControlWord();
    // The caller's next x87 instruction, exact: it would trap on a flag left
    // pending under the caller's word.
    volatile long double next = 3;
    next = next * 2;
    SetControlWord(found);
    EXPECT_EQ(outcome, GetParam().expected) << "control word " << word;
    EXPECT_EQ(after, word) << "the control word was not put back";
  }
}

INSTANTIATE_TEST_SUITE_P(Formulas, UnderUnmaskedX87Exceptions, kOutcomes);

#if defined(__SSE__)
// Denormals read as zero and flushed to zero, every exception unmasked and
// rounding toward zero: a denormal divisor would compare equal to zero, and
// a comparison with a NaN would trap.
constexpr std::uint32_t kHostileSse = 0x8040 | 0x6000;

class UnderAnyMxcsr : public testing::TestWithParam<OutcomeCase> {};

TEST_P(UnderAnyMxcsr, GivesTheSameOutcome) {
  const std::uint32_t found = _mm_getcsr();
  _mm_setcsr(kHostileSse);
  const std::string outcome = Outcome(GetParam().formula);
  const std::uint32_t after = _mm_getcsr();
  _mm_setcsr(found);
  EXPECT_EQ(outcome, GetParam().expected);
  EXPECT_EQ(after, kHostileSse) << "MXCSR was not put back";
}

INSTANTIATE_TEST_SUITE_P(Formulas, UnderAnyMxcsr, kOutcomes);
#endif

#endif

}  // namespace
}  // namespace tensival
