// The evaluator's digits do not depend on the thread's x87 control word: a
// library loaded into the process may lower its precision or change its
// rounding, and the results must stay those of a 64-bit significand rounded
// to nearest, as the portable type gives them.
#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cstdint>
#include <string>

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

#endif

}  // namespace
}  // namespace tensival
