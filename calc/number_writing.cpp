// SPDX-License-Identifier: GPL-3.0-or-later
// Writing number texts: RealToPaddedText and RealToFixedText.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "calc/number_text.h"
#include "calc/power_of_ten.h"
#include "extended/bits.h"

namespace vantiro {
namespace {

// What a writer shows for the values that have no digits.
struct NonFiniteTexts {
  const char* negativeInfinity;
  const char* positiveInfinity;
  const char* nan;
};

// The writer's text for an infinity or a NaN (as IsNaN tells them: an
// unnormal, a pseudo-infinity and a pseudo-NaN are written as a NaN),
// nullptr for a finite value.
const char* NonFiniteText(Real x, const NonFiniteTexts& texts) {
  if (IsInfinity(x)) return x.IsNegative() ? texts.negativeInfinity : texts.positiveInfinity;
  if (IsNaN(x)) return texts.nan;
  return nullptr;
}

// floor(e * log10(2)) for the binary exponent e, in the fixed-point form
// 19728 / 65536 that both writers use. The shift floors negative values too.
int DecimalExponentEstimate(int binaryExponent) {
  return static_cast<int>((std::int64_t{binaryExponent} * 19728) >> 16);
}

// Rounds 0 <= v < 2^63 to a whole number, nearest, ties to even.
std::uint64_t RoundToWhole(Real v) { return RoundToUint64(v); }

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

}  // namespace

std::string RealToPaddedText(Real x) {
  if (const char* text = NonFiniteText(x, {"      -Inf", "      +Inf", "       Nan"})) {
    return text;
  }

  // Normalise: a ~ m * 10^k with 1 <= m < 16.
  const Real a = x.IsNegative() ? -x : x;
  Real m = a;
  int k = 0;
  if (!(a < 10)) {
    for (;;) {
      const int s = DecimalExponentEstimate(static_cast<int>(m.BiasedExponent()) - Extended::kBias);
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
    out[n++] = x.IsNegative() ? '-' : ' ';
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
  const int length = (x.IsNegative() ? 1 : 0) + (k + 2 - first) + 5;
  for (int i = length; i < 10; ++i) out[n++] = ' ';
  if (x.IsNegative()) out[n++] = '-';
  for (int i = first; i <= k + 1; ++i) out[n++] = digits[i];
  out[n++] = '.';
  for (int i = k + 2; i <= last; ++i) out[n++] = digits[i];
  return std::string(out, static_cast<std::size_t>(n));
}

std::string RealToFixedText(Real x, int decimals, NumberFormat format) {
  const int d = std::clamp(decimals, 0, 18);
  if (const char* text = NonFiniteText(x, {"-INF", "INF", "NAN"})) return text;

  // |x| ~ 0.d1d2...dn * 10^E; the digits are those of `kept`, count `n`.
  std::uint64_t kept = 0;
  int count = 0;
  int exponent = 0;
  bool negative = false;
  if (x.BiasedExponent() != 0) {  // zero and denormals have no digits
    exponent = DecimalExponentEstimate(static_cast<int>(x.BiasedExponent()) - Extended::kBias) + 1;
    const Real magnitude = x.IsNegative() ? -x : x;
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
      negative = x.IsNegative();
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
      out[n++] = format.decimalMark;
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
    out[n++] = format.decimalMark;
    const int zeros = exponent < 0 ? std::min(-exponent, d) : 0;
    for (int i = 0; i < zeros; ++i) out[n++] = '0';
    const int from = std::max(exponent, 0);
    for (int i = 0; i < d - zeros; ++i) out[n++] = digitAt(from + i);
  }
  return std::string(out, static_cast<std::size_t>(n));
}

}  // namespace vantiro
