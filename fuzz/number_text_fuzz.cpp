// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the number-text conversions.
//
// Readers: the whole input is a text for LenientToReal and StrictToReal (with
// the point as decimal mark); each may raise only its own exception, and a
// text that both accept must give the same bits from both.
// Writers: the first ten bytes are an 80-bit pattern, every encoding included
// (unnormals, pseudo-denormals, pseudo-NaNs); the eleventh picks the number
// of decimals. Neither writer may fail, the padded text is at least ten
// characters, and a finite value's texts read back.
//
// Any other exception escapes and aborts, which the fuzzer reports as a crash.

#include <cfenv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "calc/exceptions.h"
#include "calc/number_text.h"

namespace {

using vantiro::Real;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

bool SameBits(Real a, Real b) { return std::memcmp(&a, &b, 10) == 0; }

void CheckReaders(std::string_view text) {
  vantiro::SetDecimalMark('.');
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
    strict = vantiro::StrictToReal(text);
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

void CheckWriters(const std::uint8_t* data, std::size_t size) {
  Real x = 0;
  std::memcpy(&x, data, 10);
  const int decimals = size > 10 ? data[10] % 24 - 2 : 4;
  const bool finite = (data[9] & 0x7F) != 0x7F || data[8] != 0xFF;
  const bool unnormal = (data[8] | (data[9] & 0x7F)) != 0 && (data[7] & 0x80) == 0;

  const std::string padded = vantiro::RealToPaddedText(x);
  Require(padded.size() >= 10);
  for (const char mark : {'.', ','}) {
    vantiro::SetDecimalMark(mark);
    const std::string fixed = vantiro::RealToFixedText(x, decimals);
    Require(!fixed.empty() && fixed.size() <= 40);
    if (finite && !unnormal && mark == ',') {
      // A fixed text reads back strictly, unless rounding pushed it past the range.
      try {
        vantiro::StrictToReal(fixed);
      } catch (const vantiro::EConvertError&) {
        Require(x > 1e4931L || x < -1e4931L);
      }
    }
  }
  vantiro::SetDecimalMark('.');
  if (finite && !unnormal) {
    // A padded text reads back leniently, the point being its decimal mark.
    try {
      Require(vantiro::LenientToReal(padded).errorPosition == 0);
    } catch (const vantiro::EOverflow&) {
      Require(x > 1e4931L || x < -1e4931L);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckReaders(std::string_view(reinterpret_cast<const char*>(data), size));
  if (size >= 10) CheckWriters(data, size);
  return 0;
}
