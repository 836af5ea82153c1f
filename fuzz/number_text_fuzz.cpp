// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the number-text conversions.
//
// Readers: the whole input is a text for LenientToReal and StrictToReal (with
// the point as decimal mark); each may raise only its own exception, and a
// text that both accept must give the same bits from both.
// Writers: the first ten bytes are an 80-bit pattern, every encoding included
// (unnormals, pseudo-denormals, pseudo-NaNs); the eleventh picks the number
// of decimals. Neither writer may fail, the padded text is at least ten
// characters, and a finite value's texts read back to within half a unit of
// the last decimal they show, after the rounding to 18 significant digits
// that comes first.
//
// Any other exception escapes and aborts, which the fuzzer reports as a crash.

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "calc/exceptions.h"
#include "calc/number_text.h"
#include "calc/power_of_ten.h"
#include "extended/bits.h"

namespace {

using vantiro::Real;
using namespace vantiro::literals;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckReaders(std::string_view text) {
  // The readers compute in integers: they leave no floating-point condition
  // behind. Whatever the fuzzer itself raised before is cleared first.
  std::feclearexcept(FE_ALL_EXCEPT);
  std::optional<Real> lenient;
  try {
    const vantiro::LenientResult result = vantiro::LenientToReal(text);
    Require(result.errorPosition >= 0 &&
            static_cast<std::size_t>(result.errorPosition) <= text.size() + 1);
    if (result.errorPosition == 0) lenient = result.value;
  } catch (const vantiro::EOverflow&) {
  }

  std::optional<Real> strict;
  try {
    strict = vantiro::StrictToReal(text, vantiro::NumberFormat{});
  } catch (const vantiro::EConvertError& e) {
    Require(e.Message() == "'" + std::string(text) +
                               "' ist kein g\xFC"
                               "ltiger Gleitkommawert");
  }
  Require(std::fetestexcept(FE_ALL_EXCEPT) == 0);

  // The readers never produce a NaN, so equal values mean equal bits, and
  // the sign of a zero must agree too.
  if (lenient && strict) Require(SameBits(*lenient, *strict));
}

// The value read back from a text that shows x with `unit` as its last
// decimal (10^-4 for "   12.3456", 10^40 for " 1.3E+0041") lies within half
// that unit of x, plus what the rounding of x to 18 significant digits
// before (half a unit of the 18th digit, at most 0.5e-17 |x|) and the
// extended arithmetic of writer and reader (a few units in the last place,
// below 1e-17 |x| together) may add.
void RequireWithinHalfUnit(Real x, Real readBack, Real unit) {
  const Real magnitude = x < 0 ? -x : x;
  const Real difference = readBack > x ? readBack - x : x - readBack;
  Require(difference <= unit / 2 + magnitude * 1.5e-17_x);
}

void CheckWriters(const std::uint8_t* data, std::size_t size) {
  std::uint64_t significand;
  std::memcpy(&significand, data, 8);
  const unsigned signAndExponent = data[8] | (unsigned{data[9]} << 8);
  const Real x = vantiro::FromBits((signAndExponent & 0x8000) != 0, signAndExponent, significand);
  const int decimals = size > 10 ? data[10] % 24 - 2 : 4;
  // Infinities, NaNs and the encodings written as NaNs have no digits.
  const bool finite = vantiro::IsFinite(x);

  const std::string padded = vantiro::RealToPaddedText(x);
  Require(padded.size() >= 10);
  for (const char mark : {'.', ','}) {
    const vantiro::NumberFormat format{mark};
    const std::string fixed = vantiro::RealToFixedText(x, decimals, format);
    Require(!fixed.empty() && fixed.size() <= 40);
    if (finite && mark == ',') {
      // A fixed text reads back strictly, unless rounding pushed it past the
      // range. Its last decimal is the d-th; the exponent form of 10^18 on
      // shows the 18 significant digits, which the bound holds already.
      try {
        const int shown = std::clamp(decimals, 0, 18);
        RequireWithinHalfUnit(x, vantiro::StrictToReal(fixed, format),
                              1 / vantiro::kTenPowersLow[shown]);
      } catch (const vantiro::EConvertError&) {
        Require(x > 1e4931_x || x < -1e4931_x);
      }
    }
  }
  if (finite) {
    // A padded text reads back leniently, the point being its decimal mark.
    // Its last decimal is the fourth, or in the scientific form d.dE+dddd
    // the second significant digit.
    try {
      const vantiro::LenientResult readBack = vantiro::LenientToReal(padded);
      Require(readBack.errorPosition == 0);
      const std::size_t e = padded.find('E');
      const Real unit = e == std::string::npos ? 1 / vantiro::kTenPowersLow[4]
                                               : vantiro::ScaleByPowerOfTenQuiet(
                                                     1, std::stoi(padded.substr(e + 1)) - 1);
      RequireWithinHalfUnit(x, readBack.value, unit);
    } catch (const vantiro::EOverflow&) {
      Require(x > 1e4931_x || x < -1e4931_x);
    }
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckReaders(std::string_view(reinterpret_cast<const char*>(data), size));
  if (size >= 10) CheckWriters(data, size);
  return 0;
}
