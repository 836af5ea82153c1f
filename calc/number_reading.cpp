// SPDX-License-Identifier: GPL-3.0-or-later
// Reading number texts: LenientToReal and StrictToReal.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

#include "calc/exceptions.h"
#include "calc/number_text.h"
#include "calc/power_of_ten.h"
#include "extended/bits.h"
#include "extended/wide_integer.h"

namespace vantiro {
namespace {

constexpr std::uint64_t kTenTo18 = 1000000000000000000ULL;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Steps over a '+' or '-' at p, if there is one; true for '-'.
bool TakeSign(const char*& p, const char* end) {
  if (p == end || (*p != '+' && *p != '-')) return false;
  return *p++ == '-';
}

// The mantissa accumulator: acc := acc * 10, then acc := acc + digit, each
// rounded to extended. While the value stays below 10^19 every such step is
// exact, so it is kept as an integer and widened only when it grows past that.
template <bool kChecked>
class Accumulator {
 public:
  void Push(char digit) {
    const unsigned d = static_cast<unsigned>(digit - '0');
    if (!wide_) {
      if (whole_ < kTenTo18) {
        whole_ = whole_ * 10 + d;
        return;
      }
      wide_ = true;
      value_ = static_cast<Real>(whole_);
    }
    if constexpr (kChecked) {
      value_ = Add(Mul(value_, 10), static_cast<Real>(d));
    } else {
      value_ = value_ * 10 + static_cast<Real>(d);
    }
  }

  Real Value() const { return wide_ ? value_ : static_cast<Real>(whole_); }
  // True while the value is the exact integer Whole().
  bool IsWhole() const { return !wide_; }
  std::uint64_t Whole() const { return whole_; }

 private:
  std::uint64_t whole_ = 0;
  Real value_ = 0;
  bool wide_ = false;
};

// From this size on every exponent behaves alike: ScaleByPowerOfTen saturates
// at +-5120, and no text is long enough for its fraction digits to pull an
// exponent this large back into range. Small enough that cap * 10 + 9 fits.
constexpr std::int64_t kExponentCap = 100'000'000'000'000'000;

std::int32_t ClampScale(std::int64_t n) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, -5120, 5120));
}

// 10^k = 5^k * 2^k is exact in extended up to k = 27 (5^27 < 2^63).
constexpr int kExactPowers = 27;

constexpr std::uint64_t kPowersOfFive[kExactPowers + 1] = {
    1ULL,
    5ULL,
    25ULL,
    125ULL,
    625ULL,
    3125ULL,
    15625ULL,
    78125ULL,
    390625ULL,
    1953125ULL,
    9765625ULL,
    48828125ULL,
    244140625ULL,
    1220703125ULL,
    6103515625ULL,
    30517578125ULL,
    152587890625ULL,
    762939453125ULL,
    3814697265625ULL,
    19073486328125ULL,
    95367431640625ULL,
    476837158203125ULL,
    2384185791015625ULL,
    11920928955078125ULL,
    59604644775390625ULL,
    298023223876953125ULL,
    1490116119384765625ULL,
    7450580596923828125ULL,
};

// The positive normal extended real significand * 2^(top - 63), significand
// with its top bit set.
Real FromParts(std::uint64_t significand, int top) {
  return FromBits(false, static_cast<unsigned>(top + Extended::kBias), significand);
}

// Rounds significand + fraction to nearest, ties to even, where `aboveHalf`
// and `half` say how the dropped fraction compares with one half.
void RoundSignificand(std::uint64_t& significand, int& top, bool aboveHalf, bool half) {
  if (aboveHalf || (half && (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = Extended::kIntegerBit;
      ++top;
    }
  }
}

// m * 10^n for 1 <= m < 2^64 and |n| <= 27, rounded to extended, nearest,
// ties to even. 10^|n| is exact in extended, so this is the one rounded
// multiplication or division of ScaleByPowerOfTen bit for bit, done on the
// integers at hand: a 64 x 64-bit product, or a 128 / 64-bit quotient.
Real ScaleExactly(std::uint64_t m, int n) {
  const int k = n < 0 ? -n : n;
  const std::uint64_t five = kPowersOfFive[k];
  if (n >= 0) {
    const wide::U128 product = wide::Multiply(m, five);  // below 2^127
    const int length = 128 - wide::CountLeadingZeros(product);
    if (length <= 64) return FromParts(product.low << (64 - length), length - 1 + n);
    const int shift = length - 64;
    std::uint64_t significand = wide::ShiftRight(product, shift).low;
    const wide::U128 rest =
        wide::Subtract(product, wide::ShiftLeft(wide::U128{0, significand}, shift));
    const wide::U128 half = wide::ShiftLeft(wide::U128{0, 1}, shift - 1);
    int top = 63 + shift + n;
    RoundSignificand(significand, top, wide::Less(half, rest), rest == half);
    return FromParts(significand, top);
  }
  // m / 5^k with a 64-bit quotient whose top bit is set, then times 2^-k;
  // numerator and divisor moved up alike until the divisor's top bit is set.
  const int lengthM = 64 - std::countl_zero(m);
  const int lengthFive = 64 - std::countl_zero(five);
  int shift = 63 - lengthM + lengthFive;
  if (wide::Less(wide::ShiftLeft(wide::U128{0, m}, shift),
                 wide::ShiftLeft(wide::U128{0, five}, 63))) {
    ++shift;
  }
  const int normalise = std::countl_zero(five);
  const wide::U128 numerator = wide::ShiftLeft(wide::U128{0, m}, shift + normalise);
  const std::uint64_t divisor = five << normalise;
  const wide::Division d = wide::Divide(numerator.high, numerator.low, divisor);
  std::uint64_t significand = d.quotient;
  const std::uint64_t complement = divisor - d.remainder;  // the remainder against half the divisor
  int top = 63 - shift - k;
  RoundSignificand(significand, top, d.remainder > complement, d.remainder == complement);
  return FromParts(significand, top);
}

std::int32_t PositionOf(std::string_view text, const char* at) {
  const std::int64_t position = (at - text.data()) + 1;
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(position, std::numeric_limits<std::int32_t>::max()));
}

// The strict grammar; false for an invalid text, an overflowing accumulation
// or an overflowing scaling. Runs with plain (unchecked) operations.
bool ParseStrict(std::string_view text, NumberFormat format, Real& result) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const char mark = format.decimalMark;

  while (p != end && *p == ' ') ++p;
  const bool negative = TakeSign(p, end);
  Accumulator<false> acc;
  bool anyDigit = false;
  while (p != end && IsDigit(*p)) {
    acc.Push(*p++);
    anyDigit = true;
  }
  std::int64_t fractionDigits = 0;
  bool anyMark = false;
  if (p != end && *p == mark) {
    ++p;
    anyMark = true;
    while (p != end && IsDigit(*p)) {
      acc.Push(*p++);
      ++fractionDigits;
    }
  }
  if (!anyDigit && !anyMark) return false;
  std::int64_t exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    const bool exponentNegative = TakeSign(p, end);
    while (p != end && IsDigit(*p) && exponent < 500) exponent = exponent * 10 + (*p++ - '0');
    if (exponentNegative) exponent = -exponent;
  }
  while (p != end && *p == ' ') ++p;
  if (p != end) return false;

  const std::int32_t scale = ClampScale(exponent - fractionDigits);
  Real value;
  if (acc.IsWhole() && acc.Whole() != 0 && scale >= -kExactPowers && scale <= kExactPowers) {
    value = ScaleExactly(acc.Whole(), scale);
    result = negative ? -value : value;
    return true;
  }
  const Real mantissa = acc.Value();
  if (mantissa == std::numeric_limits<Real>::infinity()) return false;
  value = ScaleByPowerOfTenQuiet(mantissa, scale);
  if (value == std::numeric_limits<Real>::infinity()) return false;
  result = negative ? -value : value;
  return true;
}

}  // namespace

LenientResult LenientToReal(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();

  while (p != end && *p == ' ') ++p;
  const bool negative = TakeSign(p, end);
  if (p == end) return {0, PositionOf(text, p)};

  Accumulator<true> acc;
  while (p != end && IsDigit(*p)) acc.Push(*p++);
  std::int64_t fractionDigits = 0;
  if (p != end && *p == '.') {
    ++p;
    while (p != end && IsDigit(*p)) {
      acc.Push(*p++);
      ++fractionDigits;
    }
  }
  std::int64_t exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    const bool exponentNegative = TakeSign(p, end);
    if (p == end || !IsDigit(*p)) return {acc.Value(), PositionOf(text, p)};
    while (p != end && IsDigit(*p)) {
      const int digit = *p++ - '0';
      if (exponent < kExponentCap) exponent = std::min(exponent * 10 + digit, kExponentCap);
    }
    if (exponentNegative) exponent = -exponent;
  }
  if (p != end) return {acc.Value(), PositionOf(text, p)};

  const std::int32_t scale = ClampScale(exponent - fractionDigits);
  Real value;
  if (acc.IsWhole() && acc.Whole() != 0 && scale >= -kExactPowers && scale <= kExactPowers) {
    value = ScaleExactly(acc.Whole(), scale);
  } else if (acc.IsWhole() && scale > -32 && scale < 32) {
    // The one step ScaleByPowerOfTen takes here cannot fault on an integer
    // below 2^64 (no overflow, no NaN): the same operation, unchecked.
    const Real whole = static_cast<Real>(acc.Whole());
    value = scale < 0 ? whole / kTenPowersLow[-scale] : whole * kTenPowersLow[scale];
  } else {
    value = ScaleByPowerOfTen(acc.Value(), scale);
  }
  return {negative ? -value : value, 0};
}

Real StrictToReal(std::string_view text, NumberFormat format) {
  Real value;
  const bool valid = ParseStrict(text, format, value);
  if (!valid) throw EConvertError::NotAFloat(std::string(text));
  return value;
}

}  // namespace vantiro
