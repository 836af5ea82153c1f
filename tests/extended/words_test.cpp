// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/words.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "extended/wide_integer.h"

namespace vantiro::wide {
namespace {

constexpr std::uint64_t kAll = ~std::uint64_t{0};
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// BitsAt over a number given least significant word first: word
// boundaries, shifts below bit 0 and beyond the top, in both orders.
TEST(WordsTest, BitsAtReadsAcrossWordBoundariesAndOutsideTheNumber) {
  const std::uint64_t number[] = {5, 1};  // 2^64 + 5
  auto low = [&](int i) { return LowFirstWord(number, 2, i); };
  const std::uint64_t sameHighFirst[] = {1, 5};
  auto high = [&](int i) { return HighFirstWord(sameHighFirst, 2, i); };
  struct Case {
    int n;
    std::uint64_t bits;
  } const cases[] = {
      {.n = 0, .bits = 5},   {.n = 1, .bits = kTop + 2}, {.n = 63, .bits = 2},
      {.n = 64, .bits = 1},  {.n = 65, .bits = 0},       {.n = 200, .bits = 0},
      {.n = -1, .bits = 10}, {.n = -4, .bits = 80},      {.n = -63, .bits = kTop},
      {.n = -64, .bits = 0}, {.n = -65, .bits = 0},      {.n = -130, .bits = 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BitsAt(low, c.n), c.bits) << "n = " << c.n;
    EXPECT_EQ(BitsAt(high, c.n), c.bits) << "n = " << c.n;
  }
  static_assert(BitsAt([](int i) { return i == 0 ? std::uint64_t{1} : 0; }, -4) == 16);
}

// The array shifts of two words against the 128-bit shifts, at every
// distance, for operands with bits at both ends of both words.
TEST(WordsTest, ArrayShiftsAgreeWith128BitShiftsAtEveryDistance) {
  const U128 operands[] = {
      {kAll, kAll}, {kTop | 1, kTop | 1}, {0, 1}, {0x0123456789ABCDEFu, 0xFEDCBA9876543210u}};
  for (const U128 a : operands) {
    const std::array<std::uint64_t, 2> words = {a.high, a.low};
    for (int shift = 0; shift < 128; ++shift) {
      std::array<std::uint64_t, 2> left{};
      ShiftLeftInto<2, 2>(words, shift, left);
      EXPECT_EQ((U128{left[0], left[1]}), ShiftLeft(a, shift)) << "<< " << shift;
      std::array<std::uint64_t, 2> right{};
      ShiftRightInto<2, 2>(words, shift, right);
      EXPECT_EQ((U128{right[0], right[1]}), ShiftRight(a, shift)) << ">> " << shift;
    }
  }
}

// Into a longer array: a left shift keeps the words below, a right shift
// the bits that fall off the source's end.
TEST(WordsTest, ArrayShiftsIntoMoreWordsKeepTheBitsBeyondTheSource) {
  std::array<std::uint64_t, 3> right{};
  ShiftRightInto<2, 3>({1, 2}, 64, right);
  EXPECT_EQ(right, (std::array<std::uint64_t, 3>{0, 1, 2}));
  ShiftRightInto<2, 3>({1, 3}, 1, right);
  EXPECT_EQ(right, (std::array<std::uint64_t, 3>{0, kTop + 1, kTop}));
  std::array<std::uint64_t, 3> left{};
  ShiftLeftInto<1, 3>({kTop | 1}, 1, left);
  EXPECT_EQ(left, (std::array<std::uint64_t, 3>{2, 0, 0}));
}

TEST(WordsTest, CarryAndBorrowRunThroughEveryWord) {
  std::array<std::uint64_t, 3> x = {0, kAll, kAll};
  EXPECT_EQ(AddWords<3>(x, {0, 0, 1}), 0u);
  EXPECT_EQ(x, (std::array<std::uint64_t, 3>{1, 0, 0}));
  EXPECT_EQ(SubtractWords<3>(x, {0, 0, 1}), 0u);
  EXPECT_EQ(x, (std::array<std::uint64_t, 3>{0, kAll, kAll}));
  x = {kAll, kAll, kAll};
  EXPECT_EQ(AddWords<3>(x, {0, 0, 1}), 1u);  // the carry out of the top
  EXPECT_EQ(x, (std::array<std::uint64_t, 3>{0, 0, 0}));
  EXPECT_EQ(SubtractWords<3>(x, {0, 0, 1}), 1u);  // the borrow: y was larger
  EXPECT_EQ(x, (std::array<std::uint64_t, 3>{kAll, kAll, kAll}));
}

TEST(WordsTest, ProductHasAllWords) {
  // (2^128 - 1)^2 = 2^256 - 2^129 + 1.
  EXPECT_EQ((MultiplyWords<2>({kAll, kAll}, {kAll, kAll})),
            (std::array<std::uint64_t, 4>{1, 0, kAll - 1, kAll}));
  EXPECT_EQ((MultiplyWords<1>({3}, {5})), (std::array<std::uint64_t, 2>{15, 0}));
}

}  // namespace
}  // namespace vantiro::wide
