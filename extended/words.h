// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Unsigned numbers of N 64-bit words, most significant word first, as the
// wide floats and fixed-point numbers hold their significands: the
// schoolbook product and the shifts across word boundaries, written once
// (the literals' big integers multiply with the same product).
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

// product = a * b exactly, all three least significant word first: a has
// aSize words, b bSize, and product receives aSize + bSize of them. The one
// schoolbook product of the extended arithmetic.
//   a = {0, 1} (2^64), b = {2}  ->  product = {0, 2, 0}
// `aAt(i)` and `bAt(j)` give word i of a and word j of b, so that numbers
// stored most significant word first need no copy.
template <typename A, typename B>
constexpr void MultiplyInto(A aAt, int aSize, B bAt, int bSize, std::uint64_t* product) {
  for (int k = 0; k < aSize + bSize; ++k) product[k] = 0;
  for (int i = 0; i < aSize; ++i) {
    std::uint64_t carry = 0;
    const std::uint64_t ai = aAt(i);
    for (int j = 0; j < bSize; ++j) {
      U128 p = Multiply(ai, bAt(j));
      p = Add(p, U128{0, product[i + j]});
      p = Add(p, U128{0, carry});
      product[i + j] = p.low;
      carry = p.high;
    }
    product[i + bSize] = carry;
  }
}

// The exact 2N-word product of a and b (most significant word first),
// least significant word first.
template <int N>
constexpr std::array<std::uint64_t, 2 * N> MultiplyWords(const std::array<std::uint64_t, N>& a,
                                                         const std::array<std::uint64_t, N>& b) {
  std::array<std::uint64_t, 2 * N> product{};
  MultiplyInto([&](int i) { return a[N - 1 - i]; }, N, [&](int j) { return b[N - 1 - j]; }, N,
               product.data());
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
