// Extended-precision arithmetic for the formula evaluator.
//
// Every operation of the evaluator is carried out with a 64-bit significand,
// rounded to nearest-even, and its result is rounded to a double before it is
// used further. `Extended` is the binary type with exactly that significand
// and a 15-bit exponent: the x87 `long double` where the compiler has it, and
// Boost's software type with the same format everywhere else, so a formula
// gives the same text on every platform.
#ifndef TENSIVAL_CALC_EXTENDED_H_
#define TENSIVAL_CALC_EXTENDED_H_

#include <cfloat>
#include <cmath>
#include <cstdint>

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && !defined(TENSIVAL_PORTABLE_EXTENDED)
#define TENSIVAL_NATIVE_EXTENDED 1
#else
#define TENSIVAL_NATIVE_EXTENDED 0
#include <boost/multiprecision/cpp_bin_float.hpp>
#endif

namespace tensival {

#if TENSIVAL_NATIVE_EXTENDED
using Extended = long double;
#else
using Extended = boost::multiprecision::cpp_bin_float_double_extended;
#endif

// While it lives, the x87 unit computes with a 64-bit significand, rounds to
// nearest and masks every exception, as Extended's arithmetic requires, and
// the SSE unit, which compares the doubles, masks every exception, rounds to
// nearest and neither flushes denormals to zero nor reads them as zero. When
// it ends, the x87 exception flags are cleared, the caller's own with them
// (a flag left set would trap at the caller's next x87 instruction under an
// unmasked word), and the x87 control word and the SSE register are put back
// as they were found, the SSE flags included. Any library loaded into the process (a shell
// extension, an input method, a printer driver, a language runtime) may have lowered the precision,
// changed the rounding or unmasked exceptions (a control word of 0x1332, say): the last digits of a
// result would follow, an overflow would stop the program with a hardware trap rather than end in a
// FormulaFault, and a denormal divisor would compare equal to zero. Does nothing where Extended is
// not the x87 type. Example: { const ExtendedPrecisionScope precision; return
// EvaluateValueIn<Extended>(f); }
class ExtendedPrecisionScope {
 public:
  ExtendedPrecisionScope();
  ~ExtendedPrecisionScope();
  ExtendedPrecisionScope(const ExtendedPrecisionScope&) = delete;
  ExtendedPrecisionScope& operator=(const ExtendedPrecisionScope&) = delete;

 private:
  std::uint16_t found_x87_ = 0;
  std::uint32_t found_sse_ = 0;
};

// The largest k for which 10^k is finite in the extended format.
inline constexpr int kMaxExtendedPowerOfTen = 4932;

// The nearest extended value of 10^k, as a 64-bit significand m and a binary
// exponent b with 10^k ~= m * 2^b, rounded to nearest-even.
// Requires 0 <= k <= kMaxExtendedPowerOfTen.
// Example: PowerOfTenBits(3) is {1000, 0}.
struct ExtendedBits {
  std::uint64_t significand;
  int exponent;
};
ExtendedBits PowerOfTenBits(int k);

// Returns the nearest value of 10^k in the extended type X, exact up to
// 10^27; infinity when k is above kMaxExtendedPowerOfTen.
// Example: PowerOfTen<long double>(2) == 100.0L.
template <class X>
X PowerOfTen(int k) {
  if (k > kMaxExtendedPowerOfTen) return X(INFINITY);
  using std::ldexp;
  const ExtendedBits bits = PowerOfTenBits(k);
  return ldexp(X(bits.significand), bits.exponent);
}

}  // namespace tensival

#endif  // TENSIVAL_CALC_EXTENDED_H_
