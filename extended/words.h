// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Unsigned numbers of N 64-bit words, most significant word first, as the
// wide floats and fixed-point numbers hold their significands: the
// schoolbook product and the shifts across word boundaries, written once.
// Nothing here allocates or fails.
//
//   MultiplyWords<1>({3}, {5})                      -> {15, 0} (least significant first)
//   ShiftLeftInto<2, 2>({0, 1}, 64, dst)            -> dst = {1, 0}
//   ShiftRightInto<1, 2>({0x8000000000000000}, 1, dst) -> dst = {0x4000000000000000, 0}
//
// Internal to extended/.

#include <array>
#include <cstdint>

#include "extended/wide_integer.h"

namespace vantiro::wide {

// The exact 2N-word product of a and b, least significant word first.
template <int N>
constexpr std::array<std::uint64_t, 2 * N> MultiplyWords(const std::array<std::uint64_t, N>& a,
                                                         const std::array<std::uint64_t, N>& b) {
  std::array<std::uint64_t, 2 * N> product{};
  for (int i = 0; i < N; ++i) {
    std::uint64_t carry = 0;
    const std::uint64_t ai = a[N - 1 - i];
    for (int j = 0; j < N; ++j) {
      U128 p = Multiply(ai, b[N - 1 - j]);
      p = Add(p, U128{0, product[i + j]});
      p = Add(p, U128{0, carry});
      product[i + j] = p.low;
      carry = p.high;
    }
    product[i + N] = carry;
  }
  return product;
}

// dst = src << shift, M words of it from the top, src given as N words
// followed by zeros; bits shifted above dst's first word are dropped.
// 0 <= shift.
template <int N, int M>
constexpr void ShiftLeftInto(const std::array<std::uint64_t, N>& src, int shift,
                             std::array<std::uint64_t, M>& dst) {
  const int wordShift = shift / 64;
  const int bitShift = shift % 64;
  for (int i = 0; i < M; ++i) {
    const int from = i + wordShift;  // the source word that lands here
    const std::uint64_t word = from < N ? src[from] : 0;
    const std::uint64_t next = from + 1 < N ? src[from + 1] : 0;
    dst[i] = bitShift == 0 ? word : (word << bitShift) | (next >> (64 - bitShift));
  }
}

// dst = src >> shift over M words, src given as N words followed by zeros;
// bits shifted below dst's last word are dropped. 0 <= shift.
template <int N, int M>
constexpr void ShiftRightInto(const std::array<std::uint64_t, N>& src, int shift,
                              std::array<std::uint64_t, M>& dst) {
  const int wordShift = shift / 64;
  const int bitShift = shift % 64;
  for (int i = 0; i < M; ++i) {
    const int from = i - wordShift;  // the source word that lands here
    const std::uint64_t high = from >= 0 && from < N ? src[from] : 0;
    const std::uint64_t above = from - 1 >= 0 && from - 1 < N ? src[from - 1] : 0;
    dst[i] = bitShift == 0 ? high : (high >> bitShift) | (above << (64 - bitShift));
  }
}

}  // namespace vantiro::wide
