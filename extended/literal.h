// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Decimal literals of Extended, read at compile time: 4145.4937_x is the
// extended value nearest to 4145.4937 (ties to even), the value a long
// double literal has on x86, on every processor and compiler. The reading
// is exact: the decimal's digits form a big integer that is multiplied or
// divided by a power of five, and only the final result is rounded.
//
// Grammar: digits, optionally '.' and digits, optionally 'e' or 'E', an
// optional sign and digits; digit separators (') are skipped; at most 100
// significant digits. A literal that rounds beyond the largest finite
// value, or one of another form (hexadecimal, too many digits), does not
// compile. A sign in front is an operator on the literal: -0.0_x is
// negative zero.
//
//   1.5_x        == Extended::FromBits(false, 0x3FFF, 0xC000000000000000)
//   0.1_x        == Extended::FromBits(false, 0x3FFB, 0xCCCCCCCCCCCCCCCD)
//   4e-4951_x    == denorm_min (about 3.6452e-4951)
//   1e-4951_x    == +0 (below half of the least subnormal)
//   1e4933_x     does not compile
//
// The work grows with the exponent: a literal near either end of the range
// takes the compiler some tens of milliseconds (5^4951 has 180 words).

#include <cstdint>

#include "extended/extended.h"
#include "extended/rounding.h"
#include "extended/wide_integer.h"
#include "extended/words.h"

namespace vantiro {
namespace literal_detail {

// An unsigned integer of up to 200 words of 64 bits: room for 5^5052 (the
// divisor of the smallest literal that is not zero) and a dividend 128 bits
// longer.
class BigInteger {
  // Word i, least significant first, 0 outside the number.
  constexpr auto Word() const {
    return [this](int i) { return wide::LowFirstWord(words_, size_, i); };
  }

 public:
  static constexpr int kWords = 200;

  constexpr BigInteger() = default;
  constexpr explicit BigInteger(std::uint64_t value) {
    words_[0] = value;
    size_ = value != 0 ? 1 : 0;
  }

  constexpr bool IsZero() const { return size_ == 0; }

  constexpr int BitLength() const {
    if (size_ == 0) return 0;
    int bits = 64 * (size_ - 1);
    for (std::uint64_t top = words_[size_ - 1]; top != 0; top >>= 1) ++bits;
    return bits;
  }

  // Bit i, 0 the least significant.
  constexpr bool Bit(int i) const {
    const int word = i / 64;
    return i >= 0 && word < size_ && ((words_[word] >> (i % 64)) & 1) != 0;
  }

  // The 64 bits from bit n up (bits below 0 read as 0).
  constexpr std::uint64_t BitsFrom(int n) const { return wide::BitsAt(Word(), n); }

  // Whether any of bits 0 to n - 1 is set.
  constexpr bool AnyBitBelow(int n) const {
    for (int word = 0; word < size_ && 64 * word < n; ++word) {
      const int bits = n - 64 * word;
      const std::uint64_t mask = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
      if ((words_[word] & mask) != 0) return true;
    }
    return false;
  }

  // this * factor + addend.
  constexpr void MultiplyAdd(std::uint64_t factor, std::uint64_t addend) {
    std::uint64_t carry = addend;
    for (int i = 0; i < size_; ++i) {
      const wide::U128 p = wide::Add(wide::Multiply(words_[i], factor), wide::U128{0, carry});
      words_[i] = p.low;
      carry = p.high;
    }
    if (carry != 0) Push(carry);
    Trim();
  }

  friend constexpr BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    BigInteger product;
    if (a.size_ + b.size_ > kWords) throw "literal_detail::BigInteger: out of room";
    wide::MultiplyInto([&](int i) { return a.words_[i]; }, a.size_,
                       [&](int j) { return b.words_[j]; }, b.size_, product.words_);
    product.size_ = a.size_ + b.size_;
    product.Trim();
    return product;
  }

  constexpr void ShiftLeft(int n) {
    if (size_ == 0 || n == 0) return;
    const int newSize = size_ + n / 64 + 1;
    if (newSize > kWords) throw "literal_detail::BigInteger: out of room";
    // From the top down: word i reads only words i and below.
    for (int i = newSize - 1; i >= 0; --i) words_[i] = wide::BitsAt(Word(), 64 * i - n);
    size_ = newSize;
    Trim();
  }

  constexpr void ShiftRightOne() {
    // From the bottom up: word i reads only words i and i + 1.
    for (int i = 0; i < size_; ++i) words_[i] = wide::BitsAt(Word(), 64 * i + 1);
    Trim();
  }

  friend constexpr bool operator<(const BigInteger& a, const BigInteger& b) {
    if (a.size_ != b.size_) return a.size_ < b.size_;
    for (int i = a.size_ - 1; i >= 0; --i) {
      if (a.words_[i] != b.words_[i]) return a.words_[i] < b.words_[i];
    }
    return false;
  }

  // this - b, for b <= this.
  constexpr void Subtract(const BigInteger& b) {
    wide::SubtractInto([this](int i) -> std::uint64_t& { return words_[i]; }, b.Word(), size_);
    Trim();
  }

 private:
  constexpr void Push(std::uint64_t word) {
    if (size_ == kWords) throw "literal_detail::BigInteger: out of room";
    words_[size_++] = word;
  }
  constexpr void Trim() {
    while (size_ > 0 && words_[size_ - 1] == 0) --size_;
  }

  std::uint64_t words_[kWords] = {};
  int size_ = 0;
};

// 5^n.
constexpr BigInteger PowerOfFive(int n) {
  constexpr std::uint64_t kFiveTo27 = 7450580596923828125u;
  BigInteger power(1);
  for (; n >= 27; n -= 27) power.MultiplyAdd(kFiveTo27, 0);
  std::uint64_t rest = 1;
  for (; n > 0; --n) rest *= 5;
  power.MultiplyAdd(rest, 0);
  return power;
}

// quotient = floor(remainder / divisor), remainder = the rest: long
// division a word (64 bits) at a time. Each quotient word is first
// estimated from the two top words of the rest and the top word of the
// divisor, both shifted so that the divisor's top bit is that word's top
// bit; the estimate is never too small and is corrected downwards.
constexpr void Divide(BigInteger& remainder, const BigInteger& divisor, BigInteger& quotient) {
  quotient = BigInteger();
  const int divisorBits = divisor.BitLength();
  for (int word = (remainder.BitLength() - divisorBits) / 64; word >= 0; --word) {
    // The divisor moved up by `word` words; the top 64 bits of both above
    // the shifted divisor's lowest 64 * word + divisorBits - 64 bits.
    const int base = 64 * word + divisorBits - 64;
    const std::uint64_t divisorTop = divisor.BitsFrom(divisorBits - 64);
    const std::uint64_t restHigh = remainder.BitsFrom(base + 64);
    const std::uint64_t restLow = remainder.BitsFrom(base);
    std::uint64_t estimate = ~std::uint64_t{0};
    if (restHigh < divisorTop) estimate = wide::Divide(restHigh, restLow, divisorTop).quotient;
    BigInteger product = divisor;
    product.MultiplyAdd(estimate, 0);
    product.ShiftLeft(64 * word);
    BigInteger step = divisor;
    step.ShiftLeft(64 * word);
    while (remainder < product) {
      product.Subtract(step);
      --estimate;
    }
    remainder.Subtract(product);
    quotient.ShiftLeft(64);
    quotient.MultiplyAdd(1, estimate);
  }
}

// value * 2^scale rounded to the nearest extended value; `sticky` when a
// non-zero part below value's last bit was cut off before.
constexpr Extended Rounded(const BigInteger& value, std::int64_t scale, bool sticky) {
  const int top = value.BitLength() - 1;
  wide::U128 m;
  for (int i = 0; i < 128; ++i) {
    if (!value.Bit(top - i)) continue;
    if (i < 64) {
      m.high |= std::uint64_t{1} << (63 - i);
    } else {
      m.low |= std::uint64_t{1} << (127 - i);
    }
  }
  sticky = sticky || value.AnyBitBelow(top - 127);
  const ExtendedResult r = extended_detail::RoundToExtended(false, top + scale, m, sticky);
  if (r.fault != ArithmeticFault::kNone) throw "_x: the literal lies beyond the extended range";
  return r.value;
}

// digits * 10^exponent rounded to the nearest extended value; digits has
// `count` significant decimal digits.
constexpr Extended Nearest(const BigInteger& digits, int count, int exponent) {
  if (digits.IsZero()) return Extended();
  // The value lies in [10^(exponent + count - 1), 10^(exponent + count)).
  if (exponent + count - 1 > 4932) throw "_x: the literal lies beyond the extended range";
  // Below 1e-4951, which is less than half the least subnormal: zero.
  if (exponent + count <= -4951) return Extended();
  if (exponent >= 0) return Rounded(digits * PowerOfFive(exponent), exponent, false);

  // digits / 5^k * 2^-k: at least 128 quotient bits, the remainder sticky.
  const int k = -exponent;
  BigInteger remainder = digits;
  const BigInteger divisor = PowerOfFive(k);
  int shift = divisor.BitLength() - digits.BitLength() + 128;
  if (shift < 0) shift = 0;
  remainder.ShiftLeft(shift);
  BigInteger quotient;
  Divide(remainder, divisor, quotient);
  return Rounded(quotient, -std::int64_t{shift} - k, !remainder.IsZero());
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr Extended Parse(const char* text) {
  BigInteger digits;
  int count = 0;     // significant digits taken
  int exponent = 0;  // of the last digit taken
  const char* p = text;
  auto take = [&](bool fraction) {
    for (; IsDigit(*p) || *p == '\''; ++p) {
      if (*p == '\'') continue;
      const int digit = *p - '0';
      if (fraction) --exponent;
      if (count == 0 && digit == 0) continue;  // leading zeros are not significant
      if (++count > 100) throw "_x: more than 100 significant digits";
      digits.MultiplyAdd(10, static_cast<std::uint64_t>(digit));
    }
  };
  if (!IsDigit(*p) && *p != '.') throw "_x: a decimal literal";
  take(false);
  if (*p == '.') {
    ++p;
    take(true);
  }
  if (*p == 'e' || *p == 'E') {
    ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (!IsDigit(*p)) throw "_x: no exponent digits";
    int written = 0;
    for (; IsDigit(*p) || *p == '\''; ++p) {
      if (*p == '\'') continue;
      if (written < 100000) written = written * 10 + (*p - '0');
    }
    exponent += negative ? -written : written;
  }
  if (*p != '\0') throw "_x: a decimal literal";
  return Nearest(digits, count, exponent);
}

}  // namespace literal_detail

namespace literals {

consteval Extended operator""_x(const char* text) { return literal_detail::Parse(text); }

}  // namespace literals
}  // namespace vantiro
