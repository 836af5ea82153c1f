// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Unsigned numbers held as arrays of 64-bit words: the schoolbook product,
// the shifts across word boundaries, and the sum and difference with carry,
// each written once for the wide floats and fixed-point numbers
// (extended/wide_float.h), the fast pass of ln/log10/exp and the literals'
// big integers (extended/literal.h). Nothing here allocates or fails.
//
// Two orders are in use: the wide floats keep their significands most
// significant word first (std::array, words[0] on top); the products and
// the big integers keep theirs least significant word first. The functions
// that serve both take the words through an accessor `word(i)` that gives
// word i counted from the least significant one, 0 outside the number.
//
//   MultiplyWords<1>({3}, {5})                          -> {15, 0} (least significant first)
//   BitsAt(word, 0) of the number 2^64 + 5              -> 5
//   BitsAt(word, 1) of the number 2^64 + 5              -> 2^63 + 2
//   BitsAt(word, -4) of the number 1                    -> 16 (bits below 0 read as 0)
//   ShiftLeftInto<2, 2>({0, 1}, 64, dst)                -> dst = {1, 0}
//   ShiftRightInto<1, 2>({0x8000000000000000}, 1, dst)  -> dst = {0x4000000000000000, 0}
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

// The 64 bits of a number from bit n up (bit 0 its least significant),
// that is the number shifted right by n and cut to one word; a negative n
// shifts left, bits below 0 reading as 0. `word(i)` gives word i, least
// significant first, and must give 0 for every i outside the number
// (i may be -1 or beyond the top). The one word-array shift: every other
// shift here and in the wide numbers is a loop over it.
//   number 2^64 + 5: n = 0 -> 5, n = 1 -> 2^63 + 2, n = 64 -> 1, n = 65 -> 0
//   number 1: n = -4 -> 16, n = -64 -> 0
template <typename W>
constexpr std::uint64_t BitsAt(W word, int n) {
  const int index = n >= 0 ? n / 64 : -((63 - n) / 64);  // floor(n / 64)
  const int bit = n - 64 * index;                        // 0 to 63
  if (bit == 0) return word(index);
  return (word(index) >> bit) | (word(index + 1) << (64 - bit));
}

// Word i (least significant first) of `size` words held most significant
// word first, or least significant word first; 0 outside them. The
// accessors that BitsAt takes, as `[&](int i) { return HighFirstWord(w, n, i); }`.
constexpr std::uint64_t HighFirstWord(const std::uint64_t* words, int size, int i) {
  return i >= 0 && i < size ? words[size - 1 - i] : 0;
}
constexpr std::uint64_t LowFirstWord(const std::uint64_t* words, int size, int i) {
  return i >= 0 && i < size ? words[i] : 0;
}

// dst = src << shift, M words of it from the top, src given as N words
// followed by zeros (both most significant word first, aligned at the
// top); bits shifted above dst's first word are dropped. 0 <= shift.
//   ShiftLeftInto<2, 2>({1, 2}, 1, dst) -> dst = {2, 4}
template <int N, int M>
constexpr void ShiftLeftInto(const std::array<std::uint64_t, N>& src, int shift,
                             std::array<std::uint64_t, M>& dst) {
  auto word = [&](int i) { return HighFirstWord(src.data(), N, i); };
  for (int i = 0; i < M; ++i) dst[i] = BitsAt(word, 64 * (N - 1 - i) - shift);
}

// dst = src >> shift over M words, src given as N words followed by zeros
// (both most significant word first, aligned at the top); bits shifted
// below dst's last word are dropped. 0 <= shift.
//   ShiftRightInto<2, 3>({1, 2}, 64, dst) -> dst = {0, 1, 2}
template <int N, int M>
constexpr void ShiftRightInto(const std::array<std::uint64_t, N>& src, int shift,
                              std::array<std::uint64_t, M>& dst) {
  auto word = [&](int i) { return HighFirstWord(src.data(), N, i); };
  for (int i = 0; i < M; ++i) dst[i] = BitsAt(word, 64 * (N - 1 - i) + shift);
}

// x += y over `size` words, returning the carry out of the top word (0 or
// 1). `xAt(i)` gives a reference to word i of x, `yAt(i)` word i of y,
// least significant first. The one sum with carry.
template <typename X, typename Y>
constexpr std::uint64_t AddInto(X xAt, Y yAt, int size) {
  std::uint64_t carry = 0;
  for (int i = 0; i < size; ++i) {
    std::uint64_t& x = xAt(i);
    const std::uint64_t s = x + yAt(i);
    const std::uint64_t c = s < x ? 1 : 0;
    x = s + carry;
    carry = c + (x < s ? 1 : 0);
  }
  return carry;
}

// x -= y over `size` words, returning the borrow out of the top word: 1 if
// y was larger, x then holding the difference modulo 2^(64 size). The
// accessors as for AddInto. The one difference with borrow.
template <typename X, typename Y>
constexpr std::uint64_t SubtractInto(X xAt, Y yAt, int size) {
  std::uint64_t borrow = 0;
  for (int i = 0; i < size; ++i) {
    std::uint64_t& x = xAt(i);
    const std::uint64_t y = yAt(i);
    const std::uint64_t d = x - y;
    const std::uint64_t b = x < y ? 1 : 0;
    x = d - borrow;
    borrow = b + (d < borrow ? 1 : 0);
  }
  return borrow;
}

// AddInto and SubtractInto over N words held most significant first.
//   x = {0, ~0}, y = {0, 1} -> AddWords: x = {1, 0}, returns 0
//   x = {0, 0},  y = {0, 1} -> SubtractWords: x = {~0, ~0}, returns 1
template <int N>
constexpr std::uint64_t AddWords(std::array<std::uint64_t, N>& x,
                                 const std::array<std::uint64_t, N>& y) {
  return AddInto([&](int i) -> std::uint64_t& { return x[N - 1 - i]; },
                 [&](int i) { return y[N - 1 - i]; }, N);
}
template <int N>
constexpr std::uint64_t SubtractWords(std::array<std::uint64_t, N>& x,
                                      const std::array<std::uint64_t, N>& y) {
  return SubtractInto([&](int i) -> std::uint64_t& { return x[N - 1 - i]; },
                      [&](int i) { return y[N - 1 - i]; }, N);
}

}  // namespace vantiro::wide
