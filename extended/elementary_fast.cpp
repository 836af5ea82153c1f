// SPDX-License-Identifier: GPL-3.0-or-later
// The fast pass of ln, log10 and exp (extended/elementary_detail.h):
// the reductions of the other passes, then everything in one fixed-point
// format, 128-bit magnitudes with 112 bits after the point and a sign.
// Products are cut off (towards zero) after those bits; sums are exact.
// Errors are counted in units u = 2^-112.
//
// Its numbers are two words held in registers (wide::U128), not the
// word arrays of wide::Fixed<2> and wide::Float<2>, and its 2x2-word
// product is written out (Multiply256) rather than looped over by
// wide::MultiplyWords: routed through the word arrays' loop, exp took 64 ns
// instead of 40 on x86-64, and this pass exists for the time of the
// heaviest action (extended/elementary.h). Its shifts are those of the word
// layer (wide::BitsAt) but for the two products' fixed ones, for the same
// reason (measured below).

#include <bit>
#include <cstdint>

#include "extended/elementary_detail.h"
#include "extended/rounding.h"
#include "extended/words.h"

namespace vantiro::elementary_detail {
namespace {

namespace tables = elementary_tables;
using extended_detail::Unpack;
using extended_detail::Unpacked;
using wide::U128;

constexpr int kPoint = 112;  // bits after the point

// A signed fixed-point number: (-1)^negative * magnitude * 2^-112.
struct Fixed {
  bool negative = false;
  U128 magnitude;
};

Fixed operator-(Fixed a) { return {!a.negative, a.magnitude}; }

// a + b, exactly (the magnitudes stay below 2^127).
Fixed operator+(Fixed a, Fixed b) {
  if (a.negative == b.negative) return {a.negative, wide::Add(a.magnitude, b.magnitude)};
  if (wide::Less(a.magnitude, b.magnitude)) {
    return {b.negative, wide::Subtract(b.magnitude, a.magnitude)};
  }
  return {a.negative, wide::Subtract(a.magnitude, b.magnitude)};
}

// The four words of a * b, least significant first.
struct Product256 {
  std::uint64_t words[4];
};

Product256 Multiply256(U128 a, U128 b) {
  const U128 lowLow = wide::Multiply(a.low, b.low);
  const U128 lowHigh = wide::Multiply(a.low, b.high);
  const U128 highLow = wide::Multiply(a.high, b.low);
  const U128 highHigh = wide::Multiply(a.high, b.high);
  // The middle column: lowLow.high + lowHigh.low + highLow.low, with carries.
  const U128 middle =
      wide::Add(wide::Add(U128{0, lowLow.high}, U128{0, lowHigh.low}), U128{0, highLow.low});
  const U128 upper = wide::Add(wide::Add(highHigh, U128{0, lowHigh.high}),
                               wide::Add(U128{0, highLow.high}, U128{0, middle.high}));
  return {{lowLow.low, middle.low, upper.low, upper.high}};
}

// a * b cut off after 112 bits; |a * b| below 2^15.
Fixed operator*(Fixed a, Fixed b) {
  const Product256 p = Multiply256(a.magnitude, b.magnitude);
  // Bits 112 to 239 of the product. Written out, not through wide::BitsAt:
  // in the polynomials' loops that cost exp 41 ns instead of 39.
  const U128 magnitude{(p.words[3] << 16) | (p.words[2] >> 48),
                       (p.words[2] << 16) | (p.words[1] >> 48)};
  return {a.negative != b.negative, magnitude};
}

// Bits of a 256-bit table number `words` from bit `from` up (bit 0 the
// least significant of words[3]), 128 of them.
U128 BitsFrom(const std::uint64_t (&words)[4], int from) {
  auto word = [&](int i) { return wide::HighFirstWord(words, 4, i); };
  return {wide::BitsAt(word, from + 64), wide::BitsAt(word, from)};
}

// A table constant below 2^15 in magnitude in fixed point, cut off: below
// 1u off (plus the constant's own error, below 2^-256 of it).
Fixed FixedOf(const wide::Constant& c) {
  // value = words * 2^(exponent - 255): the bits from 255 - exponent - 112 up.
  return {c.negative, BitsFrom(c.words, 255 - c.exponent - kPoint)};
}

// A series coefficient (254 bits after the point) in fixed point, cut off.
Fixed FixedOf(const wide::FixedConstant& c) {
  return {c.negative, BitsFrom(c.words, 254 - kPoint)};
}

// The top 128 bits of a table constant, and its exponent: value in
// [2^exponent, 2^(exponent + 1)) is about mantissa * 2^(exponent - 127).
struct Mantissa {
  U128 bits;  // bit 127 set
  std::int64_t exponent;
};

Mantissa MantissaOf(const wide::Constant& c) { return {{c.words[0], c.words[1]}, c.exponent}; }

// a * b, cut off after 128 bits: below 2^-127 of itself off.
Mantissa operator*(Mantissa a, Mantissa b) {
  const Product256 p = Multiply256(a.bits, b.bits);
  std::int64_t exponent = a.exponent + b.exponent;
  if ((p.words[3] >> 63) != 0) {
    return {{p.words[3], p.words[2]}, exponent + 1};
  }
  // One bit to the left, written out as the product above.
  return {{(p.words[3] << 1) | (p.words[2] >> 63), (p.words[2] << 1) | (p.words[1] >> 63)},
          exponent};
}

// A fixed-point number, not zero, as a 128-bit float, exactly.
wide::Float<2> FloatOf(Fixed f) {
  const int shift = wide::CountLeadingZeros(f.magnitude);
  const U128 normal = wide::ShiftLeft(f.magnitude, shift);
  wide::Float<2> result;
  result.words = {normal.high, normal.low};
  result.exponent = 127 - shift - kPoint;
  result.negative = f.negative;
  return result;
}

// |k| * c >> shift, for a 128-bit c and |k| below 2^32, 192 bits in between.
U128 MultiplyShifted(std::uint64_t k, U128 c, int shift) {
  const U128 low = wide::Multiply(c.low, k);
  const U128 high = wide::Add(wide::Multiply(c.high, k), U128{0, low.high});
  // The 192 bits high:low.low, shifted right by 0 < shift < 64.
  const std::uint64_t words[3] = {low.low, high.low, high.high};  // least significant first
  auto word = [&](int i) { return wide::LowFirstWord(words, 3, i); };
  return {wide::BitsAt(word, 64 + shift), wide::BitsAt(word, shift)};
}

// The constants of this pass, taken from the tables once.
struct Constants {
  U128 ln2;       // ln 2 * 2^128, cut off
  U128 log10OfE;  // log10(e) * 2^128, cut off
  Fixed log1p[7];
  Fixed exp[7];
};

const Constants& TheConstants() {
  static const Constants constants = [] {
    Constants c;
    // value * 2^128 = words * 2^(exponent - 255 + 128): the bits from 127 - exponent up.
    c.ln2 = BitsFrom(tables::kLn2.words, 127 - tables::kLn2.exponent);
    c.log10OfE = BitsFrom(tables::kLog10OfE.words, 127 - tables::kLog10OfE.exponent);
    for (int k = 0; k < 7; ++k) {
      c.log1p[k] = FixedOf(tables::kLog1pCoefficients[k]);
      c.exp[k] = FixedOf(tables::kExpCoefficients[k]);
    }
    return c;
  }();
  return constants;
}

// |approximation - exact| below 8u, of a result with binary exponent
// `exponent`: a relative error below 2^(3 - 112 - exponent).
int ErrorBitsOf(const wide::Float<2>& value) { return kPoint - 3 + value.exponent; }

}  // namespace

// ln x = e ln 2 - ln r1 - ln r2 + ln(1 + t), ln(1 + t) = t (1 - t/2 + ... + t^6/7).
//
// Error, in u: e ln 2 from ln 2 cut off at 2^-128 times |e| <= 16445, then
// cut off: below 1.26u. -ln r1, -ln r2: 1u each. The sum 1 - t/2 + ...:
// each coefficient 1u (1 itself exact) and each Horner product 1u, the
// earlier ones carried times |t| < 2^-14.98: below 2.0001u before the
// last step, 1.0001u after it (1 + 1.0001u). t is exact (t 2^98 whole), so
// t times the sum errs by 1u + 1.0001u |t|, and the series' rest, below
// |t|^8 / 8, is below 0.001u. In all below 4.3u; log10 multiplies that by
// log10(e) and adds 1u for the product and 2^-114 |ln x| for log10(e) cut
// off: below 2.9u. Both held as 8u.
Approximation FastLogarithm(Extended x, bool common) {
  const Constants& c = TheConstants();
  const LogReduction reduced = ReduceForLogarithm(x);
  const Fixed t{reduced.tNegative, wide::ShiftLeft(reduced.tMagnitude, kPoint - 98)};
  Fixed sum = c.log1p[6];
  for (int k = 5; k >= 0; --k) sum = sum * t + c.log1p[k];
  Fixed result = sum * t;
  const std::uint64_t e = reduced.e < 0 ? 0 - static_cast<std::uint64_t>(reduced.e)
                                        : static_cast<std::uint64_t>(reduced.e);
  // |e| ln 2 * 2^128 >> 16 is |e| ln 2 in fixed point.
  result = result + Fixed{reduced.e < 0, MultiplyShifted(e, c.ln2, 128 - kPoint)};
  result = result + FixedOf(reduced.first->minusLn);
  result = result + FixedOf(reduced.second->minusLn);
  if (common) {
    const Product256 p = Multiply256(result.magnitude, c.log10OfE);
    result.magnitude = {p.words[3], p.words[2]};  // times log10(e) * 2^128, then / 2^128
  }
  if (result.magnitude == U128{}) return {wide::Float<2>{}, 0};
  const wide::Float<2> value = FloatOf(result);
  return {value, ErrorBitsOf(value)};
}

// e^x = 2^(k >> 16) * 2^(((k >> 8) & 255) / 256) * 2^((k & 255) / 65536) * e^r,
// r = x - k ln 2 / 2^16, e^r = 1 + r + r^2/2 + ... + r^6/720.
//
// Error: x cut off to fixed point, 1u; k ln 2 / 2^16 with ln 2 cut off at
// 2^-128 times |k| < 2^30.2, then cut off: below 1.3u; so r is below 2.3u
// off, which e^r (within 2^-17.4 of 1) carries over as 2.31u. The Horner
// steps: coefficients 1u (1 and 1 exact), products 1u, carried times |r|:
// below 1.0001u. The rest of the series, |r|^7 / 7!, is below 2^-134. So
// e^r errs by less than 3.32u, relatively too. The two table values cut to
// 128 bits and the two products: below 4 * 2^-127. In all below 3.4 * 2^-112
// of the result, held as 8 * 2^-112.
Approximation FastExponential(Extended x) {
  const Constants& c = TheConstants();
  const Unpacked u = Unpack(x);
  const std::int64_t k = ExponentialMultiple(x);
  // |x| * 2^112 = significand * 2^(exponent + 49), cut off where exponent < -49.
  const int shift = u.exponent + kPoint - 63;
  const U128 significand{0, u.significand};
  const Fixed fixedX{u.negative, shift >= 0 ? wide::ShiftLeft(significand, shift)
                                            : wide::ShiftRight(significand, -shift)};
  const std::uint64_t magnitudeK =
      k < 0 ? 0 - static_cast<std::uint64_t>(k) : static_cast<std::uint64_t>(k);
  // |k| ln 2 / 2^16 * 2^112 = |k| (ln 2 * 2^128) >> 32.
  const Fixed multiple{k < 0, MultiplyShifted(magnitudeK, c.ln2, 128 + 16 - kPoint)};
  const Fixed r = fixedX + -multiple;

  Fixed sum = c.exp[6];
  for (int d = 5; d >= 0; --d) sum = sum * r + c.exp[d];
  // e^r, within 2^-17.4 of 1, as a mantissa: 113 or 112 bits moved up.
  const int lead = wide::CountLeadingZeros(sum.magnitude);
  const Mantissa power{wide::ShiftLeft(sum.magnitude, lead), 127 - lead - kPoint};
  const Mantissa scale = MantissaOf(tables::kTwoToJOver256[(k >> 8) & 255]) *
                         MantissaOf(tables::kTwoToJOver65536[k & 255]);
  const Mantissa result = power * scale;
  wide::Float<2> value;
  value.words = {result.bits.high, result.bits.low};
  value.exponent =
      static_cast<std::int32_t>(result.exponent + (k >> 16));  // floor: arithmetic shift
  return {value, kPoint - 3};
}

}  // namespace vantiro::elementary_detail
