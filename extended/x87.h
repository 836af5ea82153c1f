// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Extended and the x87's long double, where long double is that format
// (GCC and Clang on x86 and x86-64): the same ten bytes, copied. The
// program never uses it: the tests that compare the arithmetic with the x87
// (tests/extended/) and the benchmarks that time both (bench/) do.
// VANTIRO_X87_LONG_DOUBLE is 1 there and 0 elsewhere, where the functions
// are absent.
//
//   FromLongDouble(1.0L)            == Extended(1)
//   ToLongDouble(-Extended(0))      is -0.0L
//   FromLongDouble(0.1L)            is the extended value nearest to 0.1
//                                   (FromBits(false, 0x3FFB, 0xCCCCCCCCCCCCCCCD))

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "extended/extended.h"

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && (defined(__x86_64__) || defined(__i386__))
#define VANTIRO_X87_LONG_DOUBLE 1
#else
#define VANTIRO_X87_LONG_DOUBLE 0
#endif

#if VANTIRO_X87_LONG_DOUBLE
namespace vantiro {

// Bytes 0-7 the significand, bytes 8-9 sign and exponent, the rest padding.
inline Extended FromLongDouble(long double x) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &x, sizeof x);
  std::uint64_t significand;
  std::memcpy(&significand, bytes, 8);
  const unsigned top = bytes[8] | (unsigned{bytes[9]} << 8);
  return Extended::FromBits((top & 0x8000) != 0, top & 0x7FFF, significand);
}

inline long double ToLongDouble(Extended x) {
  unsigned char bytes[sizeof(long double)] = {};
  const std::uint64_t significand = x.Significand();
  std::memcpy(bytes, &significand, 8);
  const unsigned top = x.SignAndExponent();
  bytes[8] = static_cast<unsigned char>(top & 0xFF);
  bytes[9] = static_cast<unsigned char>(top >> 8);
  long double result;
  std::memcpy(&result, bytes, sizeof result);
  return result;
}

}  // namespace vantiro
#endif
