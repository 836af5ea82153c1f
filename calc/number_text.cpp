// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/number_text.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "calc/exceptions.h"
#include "calc/power_of_ten.h"
#include "calc/real_bits.h"

namespace vantiro {

namespace {
char decimalMark = '.';
}  // namespace

char DecimalMark() { return decimalMark; }

void SetDecimalMark(char mark) { decimalMark = mark; }

void SetDecimalMarkFromSeparator(std::string_view localeSeparator) {
  SetDecimalMark(localeSeparator.size() == 1 ? localeSeparator[0] : '.');
}

namespace {

// What a writer shows for the values that have no digits.
struct NonFiniteTexts {
  const char* negativeInfinity;
  const char* positiveInfinity;
  const char* nan;
};

// The writer's text for an infinity or a NaN (as KindOf tells them; an
// unnormal is written as a NaN), nullptr
// for a finite value.
const char* NonFiniteText(const RealBits& bits, const NonFiniteTexts& texts) {
  switch (KindOf(bits)) {
    case RealKind::kInfinity:
      return bits.negative ? texts.negativeInfinity : texts.positiveInfinity;
    case RealKind::kNaN:
      return texts.nan;
    case RealKind::kFinite:
      break;
  }
  return nullptr;
}

// floor(e * log10(2)) for the binary exponent e, in the fixed-point form
// 19728 / 65536 that both writers use. The shift floors negative values too.
int DecimalExponentEstimate(int binaryExponent) {
  return static_cast<int>((std::int64_t{binaryExponent} * 19728) >> 16);
}

// Rounds 0 <= v < 2^63 to a whole number, nearest, ties to even: adding 2^63
// leaves no fraction bits in the 64-bit significand.
std::uint64_t RoundToWhole(Real v) {
  constexpr Real kTwoTo63 = 9223372036854775808.0L;
  const Real whole = (v + kTwoTo63) - kTwoTo63;
  return static_cast<std::uint64_t>(whole);
}

constexpr std::uint64_t kPowersOfTen[20] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};
constexpr std::uint64_t kTenTo18 = kPowersOfTen[18];

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the 9 decimal digits of v < 10^9, leading zeros included.
void Write9Digits(std::uint32_t v, char* out) {
  out[8] = static_cast<char>('0' + v % 10);
  v /= 10;
  for (int i = 6; i >= 0; i -= 2) {
    std::memcpy(out + i, kDigitPairs + 2 * (v % 100), 2);
    v /= 100;
  }
}

// Writes the 18 decimal digits of v < 10^18, leading zeros included.
void Write18Digits(std::uint64_t v, char* out) {
  Write9Digits(static_cast<std::uint32_t>(v / 1000000000ULL), out);
  Write9Digits(static_cast<std::uint32_t>(v % 1000000000ULL), out + 9);
}

// Writes v in decimal without leading zeros; returns the number of characters.
int WriteUnsigned(std::uint64_t v, char* out) {
  char buffer[20];
  int n = 0;
  do {
    buffer[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  for (int i = 0; i < n; ++i) out[i] = buffer[n - 1 - i];
  return n;
}

// ---------------------------------------------------------------------------
// Reading.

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

#if defined(__x86_64__) && defined(__SIZEOF_INT128__)
#define VANTIRO_EXACT_SCALE 1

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
  return FromBits(false, static_cast<unsigned>(top + kExponentBias), significand);
}

// Rounds significand + fraction to nearest, ties to even, where `aboveHalf`
// and `half` say how the dropped fraction compares with one half.
void RoundSignificand(std::uint64_t& significand, int& top, bool aboveHalf, bool half) {
  if (aboveHalf || (half && (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = kIntegerBit;
      ++top;
    }
  }
}

// m * 10^n for 1 <= m < 2^64 and |n| <= 27, rounded to extended, nearest,
// ties to even. 10^|n| is exact in extended, so this is the one rounded
// multiplication or division of ScaleByPowerOfTen bit for bit; but it is
// done in integers and leaves no condition flag behind, which spares
// StrictToReal the costly clearing of the x87 flags.
Real ScaleExactly(std::uint64_t m, int n) {
  __extension__ typedef unsigned __int128 U128;
  const int k = n < 0 ? -n : n;
  const std::uint64_t five = kPowersOfFive[k];
  if (n >= 0) {
    const U128 product = static_cast<U128>(m) * five;  // below 2^127
    const std::uint64_t high = static_cast<std::uint64_t>(product >> 64);
    const std::uint64_t low = static_cast<std::uint64_t>(product);
    const int length = high != 0 ? 128 - __builtin_clzll(high) : 64 - __builtin_clzll(low);
    if (length <= 64) return FromParts(low << (64 - length), length - 1 + n);
    const int shift = length - 64;
    std::uint64_t significand = static_cast<std::uint64_t>(product >> shift);
    const U128 rest = product & ((U128{1} << shift) - 1);
    const U128 half = U128{1} << (shift - 1);
    int top = 63 + shift + n;
    RoundSignificand(significand, top, rest > half, rest == half);
    return FromParts(significand, top);
  }
  // m / 5^k with a 64-bit quotient whose top bit is set, then times 2^-k.
  const int lengthM = 64 - __builtin_clzll(m);
  const int lengthFive = 64 - __builtin_clzll(five);
  int shift = 63 - lengthM + lengthFive;
  if ((static_cast<U128>(m) << shift) < (static_cast<U128>(five) << 63)) ++shift;
  const U128 numerator = static_cast<U128>(m) << shift;
  std::uint64_t significand;
  std::uint64_t remainder;
  __asm__("divq %[divisor]"
          : "=a"(significand), "=d"(remainder)
          : "a"(static_cast<std::uint64_t>(numerator)),
            "d"(static_cast<std::uint64_t>(numerator >> 64)), [divisor] "rm"(five)
          : "cc");
  int top = 63 - shift - k;
  RoundSignificand(significand, top, 2 * remainder > five, 2 * remainder == five);
  return FromParts(significand, top);
}
#endif

std::int32_t PositionOf(std::string_view text, const char* at) {
  const std::int64_t position = (at - text.data()) + 1;
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(position, std::numeric_limits<std::int32_t>::max()));
}

// The strict grammar; false for an invalid text, an overflowing accumulation
// or an overflowing scaling. Runs with plain (unchecked) operations.
bool ParseStrict(std::string_view text, Real& result) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const char mark = DecimalMark();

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
#ifdef VANTIRO_EXACT_SCALE
  if (acc.IsWhole() && acc.Whole() != 0 && scale >= -kExactPowers && scale <= kExactPowers) {
    value = ScaleExactly(acc.Whole(), scale);
    result = negative ? -value : value;
    return true;
  }
#endif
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
  if (acc.IsWhole() && scale > -32 && scale < 32) {
    // The one step ScaleByPowerOfTen takes here cannot fault on an integer
    // below 2^64 (no overflow, no NaN): the same operation, unchecked.
    const Real whole = static_cast<Real>(acc.Whole());
    value = scale < 0 ? whole / kTenPowersLow[-scale] : whole * kTenPowersLow[scale];
  } else {
    value = ScaleByPowerOfTen(acc.Value(), scale);
  }
  return {negative ? -value : value, 0};
}

Real StrictToReal(std::string_view text) {
  Real value = 0;
  const bool valid = ParseStrict(text, value);
  // Nothing of the conversion may stay pending: overflow and inexact flags
  // raised by the plain operations are cleared here.
  ResetArithmeticEnvironment();
  if (!valid) throw EConvertError::NotAFloat(std::string(text));
  return value;
}

std::string RealToPaddedText(Real x) {
  const RealBits bits = BitsOf(x);
  if (const char* text = NonFiniteText(bits, {"      -Inf", "      +Inf", "       Nan"})) {
    return text;
  }

  // Normalise: a ~ m * 10^k with 1 <= m < 16.
  const Real a = bits.negative ? -x : x;
  Real m = a;
  int k = 0;
  if (!(a < 10)) {
    for (;;) {
      const int s = DecimalExponentEstimate(static_cast<int>(BitsOf(m).exponent) - kExponentBias);
      if (s == 0) break;
      k += s;
      m = ScaleByPowerOfTenQuiet(m, -s);
    }
  }

  // The digit string: position 0 is "1" or "0", positions 1 to 18 the digits
  // of D, then zeros as far as the integer part and four decimals reach.
  std::uint64_t d = RoundToWhole(m * kTenPowersLow[17]);
  char digits[48];
  if (d >= kTenTo18) {
    digits[0] = '1';
    d -= kTenTo18;
  } else {
    digits[0] = '0';
  }
  Write18Digits(d, digits + 1);

  char out[64];
  int n = 0;
  if (k > 35) {
    // Scientific: sign or blank, d.dE+dddd.
    const int first = digits[0] == '1' ? 0 : 1;
    int exponent = k + (digits[0] == '1' ? 1 : 0);
    char lead = digits[first];
    char second = digits[first + 1];
    if (digits[first + 2] >= '5') {
      if (second == '9') {
        second = '0';
        if (lead == '9') {
          lead = '1';
          ++exponent;
        } else {
          ++lead;
        }
      } else {
        ++second;
      }
    }
    out[n++] = bits.negative ? '-' : ' ';
    out[n++] = lead;
    out[n++] = '.';
    out[n++] = second;
    out[n++] = 'E';
    out[n++] = '+';
    out[n++] = static_cast<char>('0' + exponent / 1000 % 10);
    out[n++] = static_cast<char>('0' + exponent / 100 % 10);
    out[n++] = static_cast<char>('0' + exponent / 10 % 10);
    out[n++] = static_cast<char>('0' + exponent % 10);
    return std::string(out, static_cast<std::size_t>(n));
  }

  const int last = k + 5;  // the last position written
  if (last >= 18) {
    std::memset(digits + 19, '0', static_cast<std::size_t>(last - 18));
  } else if (digits[last + 1] >= '5') {
    int i = last;
    while (i > 0 && digits[i] == '9') digits[i--] = '0';
    ++digits[i];
  }

  const int first = digits[0] == '1' ? 0 : 1;
  const int length = (bits.negative ? 1 : 0) + (k + 2 - first) + 5;
  for (int i = length; i < 10; ++i) out[n++] = ' ';
  if (bits.negative) out[n++] = '-';
  for (int i = first; i <= k + 1; ++i) out[n++] = digits[i];
  out[n++] = '.';
  for (int i = k + 2; i <= last; ++i) out[n++] = digits[i];
  return std::string(out, static_cast<std::size_t>(n));
}

std::string RealToFixedText(Real x, int decimals) {
  const int d = std::clamp(decimals, 0, 18);
  const RealBits bits = BitsOf(x);
  if (const char* text = NonFiniteText(bits, {"-INF", "INF", "NAN"})) return text;

  // |x| ~ 0.d1d2...dn * 10^E; the digits are those of `kept`, count `n`.
  std::uint64_t kept = 0;
  int count = 0;
  int exponent = 0;
  bool negative = false;
  if (bits.exponent != 0) {  // zero and denormals have no digits
    exponent = DecimalExponentEstimate(static_cast<int>(bits.exponent) - kExponentBias) + 1;
    const Real magnitude = bits.negative ? -x : x;
    std::uint64_t y = RoundToWhole(ScaleByPowerOfTenQuiet(magnitude, 18 - exponent));
    if (y >= kTenTo18) {
      y = RoundToWhole(static_cast<Real>(y) / 10);
      ++exponent;
    }
    int wanted = exponent + d;
    if (wanted >= 0) {
      wanted = std::min(wanted, 18);
      kept = y / kPowersOfTen[18 - wanted];
      count = wanted;
      if (wanted < 18 && (y / kPowersOfTen[17 - wanted]) % 10 >= 5) {
        ++kept;
        if (kept == kPowersOfTen[wanted]) {  // carry out of the first digit
          kept = 1;
          count = 1;
          ++exponent;
        }
      }
      while (count > 0 && kept % 10 == 0) {
        kept /= 10;
        --count;
      }
    }
    if (count == 0) {
      exponent = 0;
    } else {
      negative = bits.negative;
    }
  }

  char digits[20];
  if (count > 0) {
    char all[20];
    Write18Digits(kept, all);
    std::memcpy(digits, all + 18 - count, static_cast<std::size_t>(count));
  }
  auto digitAt = [&](int i) { return i < count ? digits[i] : '0'; };

  char out[64];
  int n = 0;
  if (negative) out[n++] = '-';
  if (exponent > 18) {
    out[n++] = digits[0];
    if (count > 1) {
      out[n++] = DecimalMark();
      for (int i = 1; i < count; ++i) out[n++] = digits[i];
    }
    out[n++] = 'E';
    n += WriteUnsigned(static_cast<std::uint64_t>(exponent - 1), out + n);
    return std::string(out, static_cast<std::size_t>(n));
  }

  if (exponent <= 0) {
    out[n++] = '0';
  } else {
    for (int i = 0; i < exponent; ++i) out[n++] = digitAt(i);
  }
  if (d > 0) {
    out[n++] = DecimalMark();
    const int zeros = exponent < 0 ? std::min(-exponent, d) : 0;
    for (int i = 0; i < zeros; ++i) out[n++] = '0';
    const int from = std::max(exponent, 0);
    for (int i = 0; i < d - zeros; ++i) out[n++] = digitAt(from + i);
  }
  return std::string(out, static_cast<std::size_t>(n));
}

}  // namespace vantiro
