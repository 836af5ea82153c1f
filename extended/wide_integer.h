// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// 128-bit unsigned integers for the extended arithmetic: the full product of
// two 64-bit words and the division of a 128-bit number by a 64-bit one.
//
// Each operation exists twice: in plain 64-bit C++ (the Portable forms, for
// compilers without a 128-bit integer, such as those for 32-bit ARM) and
// through unsigned __int128 (the Native forms, where the compiler has it).
// Both give the same bits; Multiply and Divide pick the native form where
// there is one, unless VANTIRO_NO_INT128 is defined. The tests run both.
//
// Internal to extended/: the extended arithmetic and its tests include it.

#include <bit>
#include <cstdint>
#include <type_traits>

namespace vantiro::wide {

#if defined(__SIZEOF_INT128__)
#define VANTIRO_HAS_INT128 1
__extension__ typedef unsigned __int128 NativeU128;
#endif

struct U128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  friend constexpr bool operator==(U128 a, U128 b) = default;
};

constexpr U128 Add(U128 a, U128 b) {
  const std::uint64_t low = a.low + b.low;
  return {a.high + b.high + (low < a.low ? 1u : 0u), low};
}

constexpr U128 Subtract(U128 a, U128 b) {
  return {a.high - b.high - (a.low < b.low ? 1u : 0u), a.low - b.low};
}

constexpr bool Less(U128 a, U128 b) {
  return a.high < b.high || (a.high == b.high && a.low < b.low);
}

// a << n for 0 <= n < 128.
constexpr U128 ShiftLeft(U128 a, int n) {
  if (n == 0) return a;
  if (n >= 64) return {a.low << (n - 64), 0};
  return {(a.high << n) | (a.low >> (64 - n)), a.low << n};
}

// a >> n for 0 <= n < 128.
constexpr U128 ShiftRight(U128 a, int n) {
  if (n == 0) return a;
  if (n >= 64) return {0, a.high >> (n - 64)};
  return {a.high >> n, (a.low >> n) | (a.high << (64 - n))};
}

// Leading zero bits of a (128 for 0).
constexpr int CountLeadingZeros(U128 a) {
  return a.high != 0 ? std::countl_zero(a.high) : 64 + std::countl_zero(a.low);
}

// a * b, all 128 bits, from four 32 x 32 -> 64-bit products.
constexpr U128 MultiplyPortable(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t aLow = a & 0xFFFFFFFFu;
  const std::uint64_t aHigh = a >> 32;
  const std::uint64_t bLow = b & 0xFFFFFFFFu;
  const std::uint64_t bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow;
  const std::uint64_t lowHigh = aLow * bHigh;
  const std::uint64_t highLow = aHigh * bLow;
  const std::uint64_t highHigh = aHigh * bHigh;
  // The middle column cannot overflow: each term is below 2^64 - 2^33 + 1
  // and the two carries in are below 2^32.
  const std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFFu) + (highLow & 0xFFFFFFFFu);
  return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
          (middle << 32) | (lowLow & 0xFFFFFFFFu)};
}

// The quotient and remainder of (high * 2^64 + low) / divisor, for a divisor
// with its top bit set and high < divisor, so that the quotient fits in 64
// bits. Long division in 32-bit digits (Knuth's algorithm D, two steps).
struct Division {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

constexpr Division DividePortable(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
  const std::uint64_t divisorHigh = divisor >> 32;
  const std::uint64_t divisorLow = divisor & 0xFFFFFFFFu;
  const std::uint64_t lowHigh = low >> 32;
  const std::uint64_t lowLow = low & 0xFFFFFFFFu;

  // One 32-bit quotient digit of (top * 2^32 + next) / divisor, top < divisor.
  auto digit = [&](std::uint64_t top, std::uint64_t next, std::uint64_t& rest) {
    std::uint64_t q = top / divisorHigh;
    std::uint64_t r = top - q * divisorHigh;
    while (q > 0xFFFFFFFFu || q * divisorLow > ((r << 32) | next)) {
      --q;
      r += divisorHigh;
      if (r > 0xFFFFFFFFu) break;
    }
    rest = ((top << 32) | next) - q * divisor;  // modulo 2^64: the true rest is below divisor
    return q;
  };
  std::uint64_t rest = 0;
  const std::uint64_t q1 = digit(high, lowHigh, rest);
  const std::uint64_t q0 = digit(rest, lowLow, rest);
  return {(q1 << 32) | q0, rest};
}

#ifdef VANTIRO_HAS_INT128
constexpr U128 MultiplyNative(std::uint64_t a, std::uint64_t b) {
  const NativeU128 product = static_cast<NativeU128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
}

constexpr Division DivideNative(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
#if defined(__x86_64__)
  // The compilers call a library routine for the 128-bit division, which
  // cannot know that the quotient fits in 64 bits; the processor's own
  // 128 / 64-bit division gives the same quotient and remainder at a
  // fraction of the time.
  if (!std::is_constant_evaluated()) {
    std::uint64_t quotient;
    std::uint64_t remainder;
    __asm__("divq %[divisor]"
            : "=a"(quotient), "=d"(remainder)
            : "a"(low), "d"(high), [divisor] "rm"(divisor)
            : "cc");
    return {quotient, remainder};
  }
#endif
  const NativeU128 dividend = (static_cast<NativeU128>(high) << 64) | low;
  return {static_cast<std::uint64_t>(dividend / divisor),
          static_cast<std::uint64_t>(dividend % divisor)};
}
#endif

#if defined(VANTIRO_HAS_INT128) && !defined(VANTIRO_NO_INT128)
constexpr U128 Multiply(std::uint64_t a, std::uint64_t b) { return MultiplyNative(a, b); }
constexpr Division Divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
  return DivideNative(high, low, divisor);
}
#else
constexpr U128 Multiply(std::uint64_t a, std::uint64_t b) { return MultiplyPortable(a, b); }
constexpr Division Divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
  return DividePortable(high, low, divisor);
}
#endif

}  // namespace vantiro::wide
