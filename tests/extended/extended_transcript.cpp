// SPDX-License-Identifier: GPL-3.0-or-later
// Writes to standard output what the extended arithmetic makes of one fixed,
// generated set of operands: one line per input, values as their ten bytes
// in hex, each with the fault it reports. The set is the same on every
// platform (std::mt19937_64 is defined bit for bit by the C++ standard; no
// distribution object is used), so two builds compute the same bits exactly
// when their outputs are equal byte for byte. The builds for other
// processors, and Windows, compare theirs with the Linux x86-64 build's.
//
// Lines, by their first word:
//   A <a> <b>   sum, difference, product, quotient, comparison
//   C <x>       to int64, int32, uint64 (rounded, truncated), to a whole
//               number, to double
//   S <x> <n>   x * 2^n
//   E <x>       ln, log10, exp

#include <bit>
#include <cinttypes>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <random>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "extended/arithmetic.h"
#include "extended/conversions.h"
#include "extended/elementary.h"
#include "extended/extended.h"

namespace vantiro {
namespace {

// Every draw is a statement of its own: the order in which a call's
// arguments are computed is the compiler's choice.
std::mt19937_64 generator(20240619);

std::uint64_t Below(std::uint64_t n) { return generator() % n; }

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// An operand of any class: mostly finite with exponents across the range,
// near 1 and near both borders, with random, sparse or all-ones
// significands; sometimes zero, infinite, NaN or an unsupported encoding.
Extended Operand() {
  const bool negative = Below(2) == 0;
  std::uint64_t significand = generator();
  const std::uint64_t shape = Below(4);
  if (shape == 0) significand = kTop | (std::uint64_t{1} << Below(63));
  if (shape == 1) significand = ~(significand >> 40);
  unsigned exponent;
  switch (Below(10)) {
    case 0:
      return Extended::FromBits(negative, 0, significand >> Below(64));  // zero, subnormal
    case 1:
      exponent = static_cast<unsigned>(1 + Below(70));
      break;
    case 2:
      exponent = static_cast<unsigned>(0x7FFE - Below(70));
      break;
    case 3:
      // infinity, NaNs, unsupported encodings
      return Extended::FromBits(negative, 0x7FFF, shape == 2 ? kTop : significand >> Below(3));
    case 4:
      exponent = static_cast<unsigned>(1 + Below(0x7FFE));
      break;
    default:
      exponent = static_cast<unsigned>(0x3FFF - 70 + Below(140));
      break;
  }
  return Extended::FromBits(negative, exponent, significand | kTop);
}

// An operand with an exponent 0 to 69 below a's.
Extended Related(Extended a) {
  const unsigned gap = static_cast<unsigned>(Below(70));
  const bool negative = Below(2) == 0;
  const std::uint64_t significand = generator() | kTop;
  return Extended::FromBits(negative, a.BiasedExponent() > gap ? a.BiasedExponent() - gap : 0,
                            significand);
}

// An argument of the elementary functions: across their whole ranges, near
// 1, near the borders of exp, and tiny.
Extended Argument() {
  const bool negative = Below(2) == 0;
  const std::uint64_t significand = generator() | kTop;
  switch (Below(6)) {
    case 0:
      return Operand();
    case 1: {  // |x| up to 2^14: exp's whole range and beyond, down to 2^-70
      const auto exponent = static_cast<unsigned>(0x3FFF - 70 + Below(84));
      return Extended::FromBits(negative, exponent, significand);
    }
    case 2: {  // near 1, above or below
      const std::uint64_t offset = significand >> Below(64);
      return negative ? Extended::FromBits(false, 0x3FFE, ~(offset >> 1))
                      : Extended::FromBits(false, 0x3FFF, kTop | offset);
    }
    case 3:  // near exp's borders 11356.52 and -11355.14, -11399.50
      return Extended::FromBits(negative, 0x400C, 0xB100000000000000 | (significand >> 12));
    default: {
      const auto exponent = static_cast<unsigned>(1 + Below(0x7FFE));
      return Extended::FromBits(false, exponent, significand);
    }
  }
}

void Write(Extended x) { std::printf(" %04X:%016" PRIX64, x.SignAndExponent(), x.Significand()); }

void Write(const ExtendedResult& r) {
  Write(r.value);
  std::printf("/%d", static_cast<int>(r.fault));
}

int Order(Extended a, Extended b) {
  const std::partial_ordering order = a <=> b;
  return order < 0 ? -1 : order > 0 ? 1 : order == 0 ? 0 : 2;
}

}  // namespace
}  // namespace vantiro

int main() {
  using namespace vantiro;
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // "\n", not "\r\n"
#endif
  for (int i = 0; i < 30000; ++i) {
    const Extended a = Operand();
    const Extended b = Below(3) == 0 ? Related(a) : Operand();
    std::printf("A");
    Write(a);
    Write(b);
    Write(Sum(a, b));
    Write(Difference(a, b));
    Write(Product(a, b));
    Write(Quotient(a, b));
    std::printf(" %d\n", Order(a, b));
  }
  for (int i = 0; i < 10000; ++i) {
    Extended x = Operand();
    if (x.BiasedExponent() > 0x3FFF + 66 && IsFinite(x)) {  // whole numbers, with fractions
      const auto exponent = static_cast<unsigned>(0x3FFF + Below(66));
      x = Extended::FromBits(x.IsNegative(), exponent, x.Significand());
    }
    std::printf("C");
    Write(x);
    std::printf(" %" PRId64 " %" PRId64 " %" PRId32 " %" PRId32 " %" PRIu64 " %" PRIu64,
                RoundToInt64(x), TruncateToInt64(x), RoundToInt32(x), TruncateToInt32(x),
                RoundToUint64(x), TruncateToUint64(x));
    Write(RoundToIntegral(x));
    std::printf(" %016" PRIX64 "\n", std::bit_cast<std::uint64_t>(ToDouble(x)));
  }
  for (int i = 0; i < 10000; ++i) {
    const Extended x = Operand();
    const auto n = static_cast<std::int32_t>(static_cast<std::int64_t>(Below(70000)) - 35000);
    std::printf("S");
    Write(x);
    std::printf(" %" PRId32, n);
    Write(TimesPowerOfTwo(x, n));
    std::printf("\n");
  }
  for (int i = 0; i < 20000; ++i) {
    const Extended x = Argument();
    std::printf("E");
    Write(x);
    Write(NaturalLogarithm(x));
    Write(CommonLogarithm(x));
    Write(Exponential(x));
    std::printf("\n");
  }
  return 0;
}
