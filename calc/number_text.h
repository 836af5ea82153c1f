// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The four conversions between number texts and extended reals.
//
// Texts are single-byte Windows-1252 strings. Two conversions always use the
// point as decimal mark (LenientToReal, RealToPaddedText); the other two use
// the decimal mark of the NumberFormat they are given, the one of the user's
// regional settings (StrictToReal, RealToFixedText). So, with the mark ',',
// a padded text reads back through LenientToReal and a fixed text through
// StrictToReal. No conversion keeps any state.
//
// They are split by direction: number_reading.cpp and number_writing.cpp.

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/arithmetic.h"
#include "calc/number_format.h"

namespace vantiro {

struct LenientResult {
  Real value;
  // 0 when the whole text was read as a number; otherwise the position,
  // counted from 1, of the first character that does not fit, the end of
  // the text counting as the position after its last character.
  std::int32_t errorPosition;
};

// Reads a typed field text. Never rejects a text: it takes what it can read.
// Grammar: blanks (only character 32), an optional sign, digits, optionally
// '.' and digits, optionally 'E' or 'e', an optional sign and at least one
// digit, end of text. A valid text gives ScaleByPowerOfTen(acc, X - f),
// negated last for '-'; an invalid one gives the accumulator of the mantissa
// digits read so far, neither scaled nor signed.
//
// Raises EOverflow only (accumulation or scaling beyond the range).
//
//   ""          -> 0, position 1          " "     -> 0, position 2
//   "12abc"     -> 12, position 3         "-12abc" -> 12 (sign not applied)
//   "1,5"       -> 1                      "2.5 "  -> 25 (invalid: unscaled)
//   "1.5e"      -> 15                     "."  "-."  "e5" -> 0 (valid)
//   "-0"        -> -0                     "1e6000" -> +inf, no fault
//   "0e6000"    -> +inf (an exponent of 5120 or more saturates, whatever the digits)
//   "1e4933"    -> raises EOverflow       "1e-4940" -> a denormal
LenientResult LenientToReal(std::string_view text);

// Reads the frequency and diameter texts of the beam figures. Grammar: blanks,
// an optional sign, digits, optionally format.decimalMark and digits (at least one
// digit or the mark), optionally 'E'/'e' with an optional sign and exponent
// digits read while the exponent is below 500, blanks, end of text. It
// raises no arithmetic fault: an overflow of the accumulation or of the
// scaling makes the text invalid, underflow gives a denormal or zero.
//
// Raises EConvertError only, with the whole text in its message:
//   "'2.5' ist kein gültiger Gleitkommawert".
//
// With the decimal mark ',':
//   " 1420 " -> 1420   ",5" -> 0.5   "," -> 0   "1E" "1E+" -> 1
//   "1e-4999" -> 0     "2.5" "" " " "-" "E5" "12 MHz" "1e4999" "1e5000" -> EConvertError
Real StrictToReal(std::string_view text, NumberFormat format);

// Fixed point, four decimals, the point as decimal mark, right-aligned in
// ten characters (longer texts are not cut). The digits are first rounded to
// 18 significant ones, then to four decimals, halves away from zero. From
// 2^120 on the form is scientific: sign or blank, d.dE+dddd. Never raises.
//
// Encodings the x87 rejects as operands (unnormals, pseudo-infinities,
// pseudo-NaNs; kUnsupported in extended/extended.h) are written as a NaN;
// pseudo-denormals as the tiny numbers they are.
//
//   0        -> "    0.0000"     -0           -> "   -0.0000"
//   2.00005  -> "    2.0001"     123456.789   -> "123456.7890"
//   1.33e36  -> " 1.3E+0036"     +inf -> "      +Inf"   NaN -> "       Nan"
std::string RealToPaddedText(Real x);

// Fixed point with `decimals` decimals (taken as 18 when larger, as 0 when
// negative) and format.decimalMark; from 10^18 on an exponent form. The digits are
// first rounded to 18 significant ones, then to the decimals, halves away
// from zero. No padding, no thousands separator; a number that rounds to zero
// carries no minus sign; denormals are zero. Odd encodings as for
// RealToPaddedText. Never raises.
//
// With the decimal mark ',':
//   (4609.1234567, 3) -> "4609,123"   (-0.00001, 4) -> "0,0000"
//   (1e18, 3)  -> "1E18"              (1.5e20, 3)  -> "1,5E20"
//   (0.6, 0)   -> "1"                 (123456789012345678901, 4) -> "1,23456789012345679E20"
//   (+inf, 4)  -> "INF"   (-inf, 4) -> "-INF"   (NaN, 4) -> "NAN"
std::string RealToFixedText(Real x, int decimals, NumberFormat format);

}  // namespace vantiro
