#include "calc/extended.h"

#include <array>
#include <bit>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace tensival {

#if TENSIVAL_NATIVE_EXTENDED && (defined(__x86_64__) || defined(__i386__))
namespace {

// The x87 control word's exception masks (bits 0 to 5), precision field
// (bits 8 and 9: 3 for a 64-bit significand) and rounding field (bits 10 and
// 11: 0 to nearest).
constexpr std::uint16_t kX87Fields = 0x0F3F;
constexpr std::uint16_t kX87Wanted = 0x033F;

std::uint16_t X87ControlWord() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word) : : "memory");
  return word;
}

void SetX87ControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word) : "memory"); }

#if defined(__SSE__)
// MXCSR's denormals-are-zero (bit 6), exception masks (bits 7 to 12),
// rounding (bits 13 and 14: 0 to nearest) and flush-to-zero (bit 15).
constexpr std::uint32_t kSseFields = 0xFFC0;
constexpr std::uint32_t kSseWanted = 0x1F80;
#endif

}  // namespace

// Out of line, so that no computation of the caller moves across them.
ExtendedPrecisionScope::ExtendedPrecisionScope() : found_x87_(X87ControlWord()) {
  const auto x87 = static_cast<std::uint16_t>((found_x87_ & ~kX87Fields) | kX87Wanted);
  if (x87 != found_x87_) SetX87ControlWord(x87);
#if defined(__SSE__)
  found_sse_ = _mm_getcsr();
  const std::uint32_t sse = (found_sse_ & ~kSseFields) | kSseWanted;
  if (sse != found_sse_) _mm_setcsr(sse);
#endif
}

ExtendedPrecisionScope::~ExtendedPrecisionScope() {
  // An overflow flag raised here, masked, would trap at the caller's next
  // x87 instruction once the caller's unmasked word is back.
  asm volatile("fnclex" : : : "memory");
  if (X87ControlWord() != found_x87_) SetX87ControlWord(found_x87_);
#if defined(__SSE__)
  // The flags too, as the caller had them: SSE traps only on an operation.
  _mm_setcsr(found_sse_);
#endif
}
#else
ExtendedPrecisionScope::ExtendedPrecisionScope() = default;
ExtendedPrecisionScope::~ExtendedPrecisionScope() = default;
#endif

namespace {

// Powers of ten are derived from exact big integers rather than by repeated
// multiplication in the extended type, whose rounding errors would pile up and
// make large and small numbers come out a digit off.
class PowerOfTenTable {
 public:
  PowerOfTenTable() {
    std::vector<std::uint32_t> limbs{1};  // little-endian, exact 10^k
    for (int k = 0; k <= kMaxExtendedPowerOfTen; ++k) {
      table_[static_cast<std::size_t>(k)] = RoundToExtended(limbs);
      MultiplyByTen(limbs);
    }
  }

  ExtendedBits operator[](int k) const { return table_[static_cast<std::size_t>(k)]; }

 private:
  static void MultiplyByTen(std::vector<std::uint32_t>& limbs) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t product = std::uint64_t{limb} * 10 + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
  }

  static bool Bit(const std::vector<std::uint32_t>& limbs, std::size_t index) {
    return (limbs[index / 32] >> (index % 32)) & 1U;
  }

  static ExtendedBits RoundToExtended(const std::vector<std::uint32_t>& limbs) {
    const std::size_t length =
        (limbs.size() - 1) * 32 + static_cast<std::size_t>(std::bit_width(limbs.back()));
    if (length <= 64) {
      std::uint64_t value = limbs[0];
      if (limbs.size() > 1) value |= std::uint64_t{limbs[1]} << 32;
      return {value, 0};
    }
    const std::size_t shift = length - 64;
    std::uint64_t significand = 0;
    for (std::size_t i = length; i-- > shift;) significand = (significand << 1) | Bit(limbs, i);
    const bool half = Bit(limbs, shift - 1);
    const std::size_t rest = shift - 1;  // bits strictly below the half bit
    bool below_half = (limbs[rest / 32] & ((std::uint32_t{1} << (rest % 32)) - 1)) != 0;
    for (std::size_t i = 0; i < rest / 32 && !below_half; ++i) below_half = limbs[i] != 0;
    int exponent = static_cast<int>(shift);
    if (half && (below_half || (significand & 1U))) {
      ++significand;
      if (significand == 0) {
        significand = std::uint64_t{1} << 63;
        ++exponent;
      }
    }
    return {significand, exponent};
  }

  std::array<ExtendedBits, kMaxExtendedPowerOfTen + 1> table_{};
};

}  // namespace

ExtendedBits PowerOfTenBits(int k) {
  static const PowerOfTenTable table;
  return table[k];
}

}  // namespace tensival
