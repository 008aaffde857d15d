// The native x87 type and Boost's portable type must give the same results
// bit for bit, so that a formula reads the same on every platform whichever
// type the compiler leads us to.
#include <gtest/gtest.h>

#include <bit>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cfloat>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "calc/evaluator_impl.h"

namespace tensival::detail {
namespace {

using Portable = boost::multiprecision::cpp_bin_float_double_extended;

// A result or the fault that ended the computation, as comparable text.
std::string Outcome(const std::function<double()>& compute) {
  try {
    const double value = compute();
    return std::to_string(std::bit_cast<std::uint64_t>(value));
  } catch (const FormulaFault& fault) {
    return fault.what();
  }
}

class NativeAndPortable : public testing::Test {
 protected:
  void SetUp() override {
    if (LDBL_MANT_DIG != 64) GTEST_SKIP() << "long double is not the x87 extended type here";
  }

  // A finite double of any sign and exponent, denormals included.
  double AnyFinite() {
    double value;
    do value = std::bit_cast<double>(random_());
    while (!std::isfinite(value));
    return value;
  }

  // A double with a significand of few digits, as measurements are.
  double Ordinary() {
    return std::uniform_int_distribution<int>(-99999, 99999)(random_) /
           std::pow(10.0, std::uniform_int_distribution<int>(0, 4)(random_));
  }

  std::string DigitsAndPoint(int length) {
    std::string token(1, static_cast<char>('1' + random_() % 9));
    while (static_cast<int>(token.size()) < length) {
      token += random_() % 23 == 0 ? '.' : static_cast<char>('0' + random_() % 10);
    }
    return token;
  }

  std::mt19937_64 random_{20261215};
};

TEST_F(NativeAndPortable, ArithmeticAgrees) {
  using Operation = double (*)(double, double);
  const Operation native[] = {Add<long double>, Subtract<long double>, Multiply<long double>,
                              Divide<long double>};
  const Operation portable[] = {Add<Portable>, Subtract<Portable>, Multiply<Portable>,
                                Divide<Portable>};
  for (int i = 0; i < 400'000; ++i) {
    const bool wide = i % 2 == 0;
    const double a = wide ? AnyFinite() : Ordinary();
    const double b = wide ? AnyFinite() : Ordinary();
    const auto op = static_cast<std::size_t>(i % 4);
    ASSERT_EQ(Outcome([&] { return native[op](a, b); }),
              Outcome([&] { return portable[op](a, b); }))
        << "operation " << op << " on " << a << " and " << b;
  }
}

TEST_F(NativeAndPortable, NumberValueAgrees) {
  for (int i = 0; i < 60'000; ++i) {
    const int length = i % 10 == 0 ? 300 + static_cast<int>(random_() % 100)
                                   : 1 + static_cast<int>(random_() % 60);
    const std::string token = DigitsAndPoint(length);
    ASSERT_EQ(Outcome([&] { return NumberValueIn<long double>(token); }),
              Outcome([&] { return NumberValueIn<Portable>(token); }))
        << token;
  }
}

TEST_F(NativeAndPortable, FormatResultAgreesOverTheWholeRange) {
  for (int i = 0; i < 150'000; ++i) {
    double value = AnyFinite();
    if (i % 3 == 0) {  // dwell on the scaled range, 10^20 to 10^308
      value = std::uniform_real_distribution<double>(1, 10)(random_) *
              std::pow(10.0, std::uniform_int_distribution<int>(20, 307)(random_));
    } else if (i % 3 == 1) {
      value = Ordinary();
    }
    const int decimals = static_cast<int>(random_() % 256);
    ASSERT_EQ(FormatResultIn<long double>(value, decimals),
              FormatResultIn<Portable>(value, decimals))
        << value << " with " << decimals << " decimals";
  }
}

}  // namespace
}  // namespace tensival::detail
