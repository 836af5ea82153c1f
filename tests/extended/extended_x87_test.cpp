// SPDX-License-Identifier: GPL-3.0-or-later
// The portable extended arithmetic against the x87 unit under the control
// word 0x037F (64-bit precision, rounding to nearest, every exception
// masked): each operation must store the same ten bytes, and the fault the
// portable one reports must be the exception flag the x87 raised (invalid
// operation, division by zero, overflow), except that an operation with a
// NaN operand (quiet, signaling or an unsupported encoding) reports none,
// as the checked arithmetic has always done.
//
// Operands come from generators over classes (normals across the range and
// near 1, subnormals, pseudo-denormals, the borders of underflow and
// overflow, zeros, infinities, NaNs of both kinds, unsupported encodings,
// sparse significands that make exact ties) paired independently and by
// relations (exponent gaps from 0 to thousands, near-equal operands,
// products and quotients at the range's borders), plus the edge pairs of
// the fault rules. The environment sets how many per operation and the
// seed for longer runs:
//
//   VANTIRO_X87_OPERATIONS=100000000 VANTIRO_X87_SEED=3 extended_x87_test
//
// Runs where long double is the x87 format; elsewhere it is skipped.

#include "extended/x87.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "extended/arithmetic.h"
#include "extended/conversions.h"
#include "extended/extended.h"
#include "tests/extended/extended_test_support.h"

namespace vantiro {
namespace {

#if VANTIRO_X87_LONG_DOUBLE

using testing::kTop;
using testing::Text;

// An unset or empty variable gives the fallback. Text that doesn't begin with a decimal number
// parses as 0, which for the operation count leaves just the edge pairs.
std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// The number of random pairs in each ForEachPair pass, so a longer run multiplies the time of
// every test that calls it. The edge pairs come on top of it.
const std::uint64_t kOperations = EnvironmentNumber("VANTIRO_X87_OPERATIONS", 1000000);
const std::uint64_t kSeed = EnvironmentNumber("VANTIRO_X87_SEED", 20240618);

// One generator behind every random choice. Each call advances it, so adding, removing or
// reordering a draw changes all operands that follow for the same seed. Where several draws are
// arguments of one call, the compiler picks their order, so a seed is sure to replay a run just
// with the same build.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : random_(seed) {}
  std::uint64_t Bits64() { return random_(); }
  std::uint64_t Below(std::uint64_t n) { return random_() % n; }
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    // Both ends are included: Between(-3, 3) takes Below(7), 0 to 6, and adds -3. low must not
    // exceed high, and the full 64-bit span would wrap the count to 0 and divide by it.
    return low + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(high - low + 1)));
  }
  bool Coin() { return (random_() & 1) != 0; }

 private:
  std::mt19937_64 random_;
};

// A kind of operand. The weight is its share relative to the other entries of the table, not a
// percentage, so entries can be added without adjusting the rest.
struct Class {
  const char* name;
  int weight;
  std::function<Extended(Draw&)> draw;
};

// Picks by weight.
template <typename T>
const T& Pick(Draw& d, const std::vector<T>& items) {
  // The weights must add up to more than 0, since Below divides by the total.
  int total = 0;
  for (const T& item : items) total += item.weight;
  int pick = static_cast<int>(d.Below(static_cast<std::uint64_t>(total)));
  // Walks the weights as adjoining intervals. With the operand classes, whose weights total 33, a
  // pick of 17 passes both normal classes (17 - 8 = 9, 9 - 8 = 1) and lands in the subnormals, as
  // 1 < 3. The result refers into `items`, which must outlive it; both tables are static.
  for (const T& item : items) {
    if (pick < item.weight) return item;
    pick -= item.weight;
  }
  // Not reached with positive weights, as the pick is below their total; it gives the function a
  // value on every path.
  return items.front();
}

// A significand with few bits set: products and sums of such land exactly
// on midpoints now and then.
std::uint64_t SparseSignificand(Draw& d) {
  std::uint64_t s = kTop;
  const int bits = static_cast<int>(d.Below(4));
  // Positions 0 to 62 leave the integer bit alone. Draws may coincide, so one to four bits end up
  // set.
  for (int i = 0; i < bits; ++i) s |= std::uint64_t{1} << d.Below(63);
  return s;
}

// The integer bit is set on every path, so callers get a normal number for exponents 1 to 0x7FFE
// and must shift the value down themselves for a true subnormal. Two of the four cases share the
// default, so half the draws are plain random.
std::uint64_t Significand(Draw& d) {
  switch (d.Below(4)) {
    case 0:
      return SparseSignificand(d);
    case 1:
      // A shift of 32 to 63 leaves random bits in the low 32 at most, and the complement turns
      // everything above them into ones. Such values carry far when rounded up.
      return ~(d.Bits64() >> d.Between(32, 63)) | kTop;  // mostly ones
    default:
      return d.Bits64() | kTop;
  }
}

unsigned Exponent(Draw& d, std::int64_t low, std::int64_t high) {
  return static_cast<unsigned>(d.Between(low, high));
}

// The table is built once, on first use. The weights favour normals, since two random special
// values would mostly test the same few rules. The subnormal entry shifts by at least 1 to clear
// the integer bit and sets bit 0 so that it can't become zero.
const std::vector<Class>& OperandClasses() {
  static const std::vector<Class> classes = {
      {"normal", 8,
       [](Draw& d) { return FromBits(d.Coin(), Exponent(d, 1, 0x7FFE), Significand(d)); }},
      {"normal near 1", 8,
       [](Draw& d) {
         // 0x3FFF is the biased exponent of 1, so magnitudes run from 2^-70 to just under 2^71.
         // Independent pairs from here often overlap in their 64 bits, which exercises alignment
         // and cancellation.
         return FromBits(d.Coin(), Exponent(d, 0x3FFF - 70, 0x3FFF + 70), Significand(d));
       }},
      {"subnormal", 3,
       [](Draw& d) { return FromBits(d.Coin(), 0, (Significand(d) >> d.Between(1, 63)) | 1); }},
      {"pseudo-denormal", 1, [](Draw& d) { return FromBits(d.Coin(), 0, Significand(d)); }},
      {"near the underflow border", 3,
       [](Draw& d) { return FromBits(d.Coin(), Exponent(d, 1, 70), Significand(d)); }},
      {"near the overflow border", 3,
       [](Draw& d) {
         return FromBits(d.Coin(), Exponent(d, 0x7FFE - 70, 0x7FFE), Significand(d));
       }},
      {"zero", 1, [](Draw& d) { return FromBits(d.Coin(), 0, 0); }},
      {"infinity", 1, [](Draw& d) { return FromBits(d.Coin(), 0x7FFF, kTop); }},
      {"quiet NaN", 1,
       [](Draw& d) {
         // Bit 62 set is what makes the NaN quiet; the payload below it is random in value and
         // length.
         return FromBits(d.Coin(), 0x7FFF,
                         kTop | (std::uint64_t{1} << 62) | (d.Bits64() >> d.Below(64)));
       }},
      {"signaling NaN", 1,
       [](Draw& d) {
         // A shift of at least 2 keeps bit 62 clear, which makes the NaN signaling. Bit 0 is
         // forced because an all-zero fraction would encode infinity instead.
         return FromBits(d.Coin(), 0x7FFF, kTop | ((d.Bits64() >> d.Between(2, 63)) | 1));
       }},
      {"unsupported", 1,
       [](Draw& d) {
         // An encoding is unsupported when its exponent is not 0 and the integer bit is clear.
         // Exponent 0 is left out because there the same significand is an ordinary subnormal or
         // zero.
         const unsigned exponent = d.Coin() ? 0x7FFF : Exponent(d, 1, 0x7FFE);
         // 64 stands for a zero significand and is handled apart below, since shifting a 64-bit
         // value by 64 is undefined.
         const auto shift = static_cast<int>(d.Between(1, 64));  // the integer bit clear
         return FromBits(d.Coin(), exponent, shift == 64 ? 0 : d.Bits64() >> shift);
       }},
      {"small whole number", 2, [](Draw& d) { return Extended(d.Between(-1000, 1000)); }},
  };
  return classes;
}

Extended Operand(Draw& d) { return Pick(d, OperandClasses()).draw(d); }

// b made from a: exponent gaps, near-equal values, borders of the range.
struct Relation {
  const char* name;
  int weight;
  std::function<Extended(Draw&, Extended)> draw;
};

// Stops at 0x7FFE, not 0x7FFF, so a computed exponent can't turn the operand into an infinity or
// NaN. At 0, a significand with its integer bit set gives a pseudo-denormal.
unsigned ClampExponent(std::int64_t e) {
  return static_cast<unsigned>(e < 0 ? 0 : e > 0x7FFE ? 0x7FFE : e);
}

// Chosen by Pick like the operand classes, here with weights totalling 28. Independent draws would
// seldom meet the cases where two operands interact, so the other entries derive b from the a
// already drawn.
const std::vector<Relation>& Relations() {
  static const std::vector<Relation> relations = {
      {"independent", 10, [](Draw& d, Extended) { return Operand(d); }},
      {"exponent gap 0 to 130", 6,
       [](Draw& d, Extended a) {
         // Gaps up to 130 go past twice the 64-bit significand: from full overlap, through b
         // reaching only the rounding of a sum, to b far below it.
         return FromBits(d.Coin(),
                         ClampExponent(std::int64_t{a.BiasedExponent()} - d.Between(0, 130)),
                         Significand(d));
       }},
      {"huge exponent gap", 2,
       [](Draw& d, Extended a) {
         // The gap can exceed the whole exponent range, so many of these clamp to exponent 0.
         return FromBits(d.Coin(),
                         ClampExponent(std::int64_t{a.BiasedExponent()} - d.Between(131, 40000)),
                         Significand(d));
       }},
      {"near-equal", 4,
       [](Draw& d, Extended a) {
         // The sum wraps modulo 2^64 on purpose of the type: all ones plus 1 becomes 0, and kTop
         // minus 1 loses the integer bit, so this relation yields some unsupported encodings too.
         // Otherwise the equal exponents make a difference cancel nearly every bit.
         const std::uint64_t significand =
             a.Significand() + static_cast<std::uint64_t>(d.Between(-3, 3));
         return FromBits(d.Coin(), a.BiasedExponent(), significand);
       }},
      {"product or quotient at the overflow border", 3,
       [](Draw& d, Extended a) {
         // A product's biased exponent is about ea + eb - 0x3FFF, a quotient's about ea - eb +
         // 0x3FFF; both are solved for eb with a result of 0x7FFE - 2 to 0x7FFE + 1. For ea =
         // 0x5FFF and a result of 0x7FFE, the product needs eb = 0x5FFE and the quotient eb =
         // 0x2000.
         const std::int64_t target = 0x7FFE + d.Between(-2, 1) + 0x3FFF;
         const bool quotient = d.Coin();
         const std::int64_t e = quotient ? std::int64_t{a.BiasedExponent()} - (target - 2 * 0x3FFF)
                                         : target - a.BiasedExponent();
         return FromBits(d.Coin(), ClampExponent(e), Significand(d));
       }},
      {"product or quotient at the underflow border", 3,
       [](Draw& d, Extended a) {
         const std::int64_t target = d.Between(-66, 2) + 0x3FFF;
         const bool quotient = d.Coin();
         const std::int64_t e = quotient ? std::int64_t{a.BiasedExponent()} - target + 0x3FFF
                                         : target - a.BiasedExponent() + 0x3FFF;
         return FromBits(d.Coin(), ClampExponent(e), Significand(d));
       }},
  };
  return relations;
}

// ---------------------------------------------------------------------------
// The x87 side.

struct X87 {
  // Exactly as stored by the unit, so it can be compared bit for bit.
  Extended value;
  unsigned status;  // the exception flags raised: IE 1, ZE 4, OE 8
};

// Each test calls this first: the control word is state of the thread, and the rounding, precision
// and masking of everything computed through OnX87 and the conversion helpers depend on it.
void SetControlWord() {
  const std::uint16_t control = 0x037F;
  __asm__ volatile("fldcw %0" : : "m"(control));
}

// `operation` computed by the compiled long double code, with the flags it raised.
template <typename Operation>
X87 OnX87(Operation operation) {
  // The flags are sticky, so without clearing them an earlier operation's exception would be
  // charged to this one.
  __asm__ volatile("fnclex" : : : "memory");
  // The volatile store makes the operation finish before the status is read. The callers' operands
  // are volatile too, or the compiler could compute the result itself and raise no flag.
  volatile long double result = operation();
  std::uint16_t status;
  __asm__ volatile("fnstsw %0" : "=a"(status) : : "memory");
  // 0x0D is 1 + 4 + 8. The denormal, underflow and inexact flags are dropped, as ArithmeticFault
  // has no value for them.
  return {FromLongDouble(result), status & 0x0Du};
}

// The fault the portable arithmetic must report for the x87's flags.
ArithmeticFault FaultOf(unsigned status, bool nanOperand) {
  // Must come before the flags: a signaling NaN or unsupported encoding raises invalid on the x87,
  // yet the portable side reports none.
  if (nanOperand) return ArithmeticFault::kNone;
  if ((status & 1) != 0) return ArithmeticFault::kInvalidOp;
  if ((status & 4) != 0) return ArithmeticFault::kZeroDivide;
  if ((status & 8) != 0) return ArithmeticFault::kOverflow;
  return ArithmeticFault::kNone;
}

std::int64_t X87Integer64(long double x, bool truncate) {
  std::int64_t r;
  std::uint16_t control;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  // 0x0C00 sets both rounding-control bits, which selects truncation toward zero; otherwise the
  // current mode, to nearest, stays.
  const std::uint16_t used = truncate ? static_cast<std::uint16_t>(control | 0x0C00) : control;
  // Switching, converting and restoring form one asm statement, so no other floating-point code
  // can run in truncating mode. fistp pops its operand, hence the "st" clobber. With invalid
  // masked, a NaN or a value out of range stores INT64_MIN, which the portable conversion must
  // match.
  __asm__ volatile("fldcw %1\n\tfistpll %0\n\tfldcw %2"
                   : "=m"(r)
                   : "m"(used), "m"(control), "t"(x)
                   : "st");
  return r;
}

// The same sequence with a 32-bit store, so a NaN or a value beyond 32 bits gives INT32_MIN rather
// than wrapped low bits.
std::int32_t X87Integer32(long double x, bool truncate) {
  std::int32_t r;
  std::uint16_t control;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  const std::uint16_t used = truncate ? static_cast<std::uint16_t>(control | 0x0C00) : control;
  __asm__ volatile("fldcw %1\n\tfistpl %0\n\tfldcw %2"
                   : "=m"(r)
                   : "m"(used), "m"(control), "t"(x)
                   : "st");
  return r;
}

long double X87RoundToIntegral(long double x) {
  long double r;
  // frndint follows the control word's rounding mode, here to nearest with ties to even: 2.5 gives
  // 2 and 3.5 gives 4.
  __asm__("frndint" : "=t"(r) : "0"(x));
  return r;
}

long double X87Scale(long double x, long double n) {
  long double r;
  // fscale truncates the exponent in st(1) before using it, so n should be whole. It leaves st(1)
  // in place, so no clobber is needed.
  __asm__("fscale" : "=t"(r) : "0"(x), "u"(n));
  return r;
}

// How many operations ran and how many differed, with the first examples.
class Differences {
 public:
  // Keeps the pointer only, so the text must outlive the object; the tests pass literals.
  explicit Differences(const char* operation) : operation_(operation) {}
  // Runs when the test body ends, so the summary appears and the total is checked without a call.
  // The objects must stay local to a test for the failure to count against it.
  ~Differences() {
    std::printf("%s: %llu operations (seed %llu), %llu differences from the x87\n", operation_,
                static_cast<unsigned long long>(count_), static_cast<unsigned long long>(kSeed),
                static_cast<unsigned long long>(differences_));
    EXPECT_EQ(differences_, 0u) << operation_;
  }
  // `describe` gives the inputs and both results when they differ.
  template <typename Describe>
  void Check(bool same, Describe describe) {
    ++count_;
    if (same) return;
    // Counts every difference but describes just the first ten, so a broken operation doesn't
    // flood the log. `describe` is called only here, which spares building strings for millions of
    // equal results.
    if (differences_++ < 10) ADD_FAILURE() << operation_ << ": " << describe();
  }

 private:
  const char* operation_;
  std::uint64_t count_ = 0;
  std::uint64_t differences_ = 0;
};

// A result and its fault against the x87's.
bool Same(const ExtendedResult& portable, const X87& x87, bool nanOperand) {
  // Compares encodings, since a floating-point == would take +0 and -0 as equal and a NaN as
  // different from itself.
  return SameBits(portable.value, x87.value) && portable.fault == FaultOf(x87.status, nanOperand);
}

std::string Describe(const std::string& inputs, const ExtendedResult& portable, const X87& x87,
                     bool nanOperand) {
  // The x87's flags go through FaultOf here as well, so both halves of the message use the same
  // fault names.
  return inputs + ": portable " + Text(portable) + ", x87 " +
         Text(x87.value, FaultOf(x87.status, nanOperand));
}

struct Pair {
  Extended a;
  Extended b;
};

// The edge pairs of the fault rules and of the rounding at the range's ends.
std::vector<Pair> EdgePairs() {
  const Extended inf = FromBits(false, 0x7FFF, kTop);
  const Extended max = FromBits(false, 0x7FFE, ~std::uint64_t{0});
  const Extended minNormal = FromBits(false, 1, kTop);
  const Extended denormMin = FromBits(false, 0, 1);
  const Extended zero = 0;
  // The largest finite value is near 1.19e4932, so big * big and big / small overflow while small
  // * small underflows.
  const Extended big = FromLongDouble(1e4000L);
  const Extended small = FromLongDouble(1e-4000L);
  // One unit in the last place of max has exponent 0x7FFE - 63, so this is exactly half of it. max
  // + halfUlpOfMax is a tie, and as max's significand is odd it rounds up and overflows; with the
  // quarter the sum rounds back to max.
  const Extended halfUlpOfMax = FromBits(false, 0x7FFE - 64, kTop);
  const Extended quarterUlpOfMax = FromBits(false, 0x7FFE - 65, kTop);
  // Each pair serves all operations: {inf, inf} is invalid as a difference and a quotient but not
  // as a sum or product. {denormMin, 0.5} gives a product halfway between 0 and the smallest
  // subnormal, which ties to 0.
  return {
      {1, zero},
      {zero, zero},
      {-zero, zero},
      {-5, -zero},
      {denormMin, zero},
      {big, big},
      {-big, big},
      {big, small},
      {small, small},
      {-small, small},
      {inf, inf},
      {-inf, inf},
      {inf, -inf},
      {zero, inf},
      {-inf, -zero},
      {inf, 2},
      {-inf, 3},
      {inf, -denormMin},
      {inf, 1},
      {1, inf},
      {inf, -zero},
      {-1, inf},
      {max, max},
      {-max, max},
      {max, halfUlpOfMax},
      {max, quarterUlpOfMax},
      {minNormal, 2},
      {denormMin, denormMin},
      {denormMin, 0.5},
      {1, 3},
      {1, 10},
      {300000, 1420000},
      {9, 2},
      {-9, 2},
  };
}

// Calls `visit` with the edge pairs in both orders, then with kOperations random pairs.
template <typename Visit>
void ForEachPair(Visit visit) {
  for (const Pair& p : EdgePairs()) {
    visit(p.a, p.b);
    visit(p.b, p.a);
  }
  // A new generator for each pass, so every test sees the same pairs and a failure in one can be
  // looked up in another.
  Draw d(kSeed);
  for (std::uint64_t n = 0; n < kOperations; ++n) {
    // a has to be drawn first, in its own statement, because the relation builds b from it.
    const Extended a = Operand(d);
    const Extended b = Pick(d, Relations()).draw(d, a);
    // Relations make b from a, often with the smaller exponent. Swapping half the pairs puts the
    // derived operand on the left too, which matters for differences and quotients.
    if (d.Coin()) {
      visit(a, b);
    } else {
      visit(b, a);
    }
  }
}

TEST(ExtendedX87Test, SumDifferenceProductQuotientStoreTheX87sBitsAndFaults) {
  SetControlWord();
  Differences sum("a + b"), difference("a - b"), product("a * b"), quotient("a / b");
  ForEachPair([&](Extended a, Extended b) {
    const volatile long double x = ToLongDouble(a);
    const volatile long double y = ToLongDouble(b);
    const bool nan = IsNaN(a) || IsNaN(b);
    auto check = [&](Differences& differences, const ExtendedResult& portable, const X87& x87) {
      differences.Check(Same(portable, x87, nan), [&] {
        return Describe(BitsText(a) + ", " + BitsText(b), portable, x87, nan);
      });
    };
    // The order in which the two results are computed doesn't matter: OnX87 clears the flags just
    // before its operation and reads them right after.
    check(sum, Sum(a, b), OnX87([&] { return x + y; }));
    check(difference, Difference(a, b), OnX87([&] { return x - y; }));
    check(product, Product(a, b), OnX87([&] { return x * y; }));
    check(quotient, Quotient(a, b), OnX87([&] { return x / y; }));
  });
}

TEST(ExtendedX87Test, ComparisonsAreTheX87s) {
  SetControlWord();
  Differences comparisons("comparisons");
  ForEachPair([&](Extended a, Extended b) {
    const volatile long double x = ToLongDouble(a);
    const volatile long double y = ToLongDouble(b);
    // Six answers packed into one number, so that inconsistent operators show up as well: less
    // gives 1 + 2 + 8 = 11, equal 2 + 4 + 16 = 22, greater 8 + 16 + 32 = 56, and unordered only !=
    // with 8.
    const unsigned portable =
        (a < b) | (a <= b) << 1 | (a == b) << 2 | (a != b) << 3 | (a >= b) << 4 | (a > b) << 5;
    const unsigned x87 =
        (x < y) | (x <= y) << 1 | (x == y) << 2 | (x != y) << 3 | (x >= y) << 4 | (x > y) << 5;
    comparisons.Check(portable == x87, [&] {
      return BitsText(a) + ", " + BitsText(b) + ": portable " + std::to_string(portable) +
             ", x87 " + std::to_string(x87);
    });
  });
}

TEST(ExtendedX87Test, ScalingByPowersOfTwoIsTheX87sFscale) {
  SetControlWord();
  Differences scale("a * 2^n");
  ForEachPair([&](Extended a, Extended b) {
    // n from b's bits: small, about the width of the range, twice that, or any.
    const std::uint64_t bits = b.Significand() ^ b.SignAndExponent();
    // The low two bits choose the size of n, bit 7 its sign, and the bits from 8 up its value, so
    // the parts don't depend on each other.
    std::int32_t n;
    switch (bits % 4) {
      case 0:
        n = static_cast<std::int32_t>((bits >> 8) % 70);
        break;
      case 1:
        // 16300 to 16499 brackets the ends of the range as seen from 1: 2^16384 overflows and
        // 2^-16445 is the smallest subnormal.
        n = static_cast<std::int32_t>((bits >> 8) % 200) + 16300;
        break;
      case 2:
        // 32700 to 32999 brackets the way from one end to the other: 2^-16445 times 2^32828 is
        // 2^16383, the highest power of two.
        n = static_cast<std::int32_t>((bits >> 8) % 300) + 32700;
        break;
      default:
        n = static_cast<std::int32_t>(bits >> 8);
        break;
    }
    // INT32_MIN has no positive counterpart, and negating it would be undefined.
    if ((bits & 0x80) != 0 && n != INT32_MIN) n = -n;
    const volatile long double x = ToLongDouble(a);
    // Every 32-bit integer is exact in a long double, so fscale gets the same n as the portable
    // function.
    const long double power = n;
    const ExtendedResult portable = TimesPowerOfTwo(a, n);
    const X87 x87 = OnX87([&] { return X87Scale(x, power); });
    scale.Check(Same(portable, x87, IsNaN(a)), [&] {
      return Describe(BitsText(a) + " * 2^" + std::to_string(n), portable, x87, IsNaN(a));
    });
  });
}

TEST(ExtendedX87Test, ConversionsAreTheX87s) {
  SetControlWord();
  Differences toIntegers("to integers"), toIntegral("round to integral"), toDouble("to double"),
      fromNumbers("from integers and doubles");
  const Extended twoTo63 = FromBits(false, 0x403E, kTop);
  const Extended belowTwoTo64 = FromBits(false, 0x403E, ~std::uint64_t{0});
  ForEachPair([&](Extended a, Extended b) {
    // Whole numbers are rare among the operands: a's magnitude brought
    // below 2^66 makes many, with fractions at every position.
    Extended x = a;
    // The new exponent becomes b's significand modulo 66, 0 to 65. With a near 2^1000 and a
    // remainder of 10, excess is 990 and x lies between 2^10 and 2^11.
    if (IsFinite(a) && a.BiasedExponent() > 0x3FFF + 65) {
      const auto excess = static_cast<std::int32_t>(a.BiasedExponent() - 0x3FFF) -
                          static_cast<std::int32_t>(b.Significand() % 66);
      x = TimesPowerOfTwo(a, -excess).value;
    }
    const long double lx = ToLongDouble(x);
    // The inner lambda copies its texts, so it stays valid after the temporaries passed in are
    // gone.
    const auto describe = [&](auto portable, auto x87) {
      return [=] { return BitsText(x) + ": portable " + portable + ", x87 " + x87; };
    };

    // The last two slots are for the unsigned conversions. They stay 0 on both sides, and so
    // compare equal, when x is outside the range the x87 can check.
    std::int64_t portable[6] = {
        RoundToInt64(x), TruncateToInt64(x), RoundToInt32(x), TruncateToInt32(x), 0, 0};
    std::int64_t x87[6] = {X87Integer64(lx, false),
                           X87Integer64(lx, true),
                           X87Integer32(lx, false),
                           X87Integer32(lx, true),
                           0,
                           0};
    // Unsigned: the x87 has no such conversion; below 2^63 it is the signed
    // one, from 2^63 on that of x - 2^63, plus 2^63.
    if (IsFinite(x) && x >= -0.5 && x < belowTwoTo64) {
      const bool high = x >= twoTo63;
      // The subtraction is exact, since x and 2^63 are both whole multiples of x's last place. For
      // x = 2^63 + 5 the x87 converts 5 and the offset restores the rest.
      const long double shifted = high ? ToLongDouble(x - twoTo63) : lx;
      const std::uint64_t offset = high ? kTop : 0;
      portable[4] = static_cast<std::int64_t>(RoundToUint64(x));
      portable[5] = static_cast<std::int64_t>(TruncateToUint64(x));
      // The addition is done unsigned, where passing 2^63 is defined. At x = 2^63 - 0.5 the signed
      // conversion is out of range and stores INT64_MIN, whose bits read as unsigned are 2^63, the
      // correctly rounded result.
      x87[4] = static_cast<std::int64_t>(static_cast<std::uint64_t>(X87Integer64(shifted, false)) +
                                         offset);
      x87[5] = static_cast<std::int64_t>(static_cast<std::uint64_t>(X87Integer64(shifted, true)) +
                                         offset);
    }
    bool same = true;
    // All six conversions of one x count as a single operation, and the message lists every value
    // in the order of the arrays.
    for (int i = 0; i < 6; ++i) same = same && portable[i] == x87[i];
    toIntegers.Check(same, [&] {
      std::string text = BitsText(x) + ": portable";
      for (const std::int64_t n : portable) text += " " + std::to_string(n);
      text += ", x87";
      for (const std::int64_t n : x87) text += " " + std::to_string(n);
      return text;
    });

    const Extended integral = RoundToIntegral(x);
    const Extended x87Integral = FromLongDouble(X87RoundToIntegral(lx));
    toIntegral.Check(SameBits(integral, x87Integral),
                     describe(BitsText(integral), BitsText(x87Integral)));

    // Volatile on both sides keeps the narrowing at run time and forces a real store as a double,
    // which is where the x87 rounds to 53 bits.
    const volatile long double volatileX = lx;
    const volatile double x87Double = static_cast<double>(volatileX);
    const auto portableBits = std::bit_cast<std::uint64_t>(ToDouble(x));
    const auto x87Bits = std::bit_cast<std::uint64_t>(static_cast<double>(x87Double));
    toDouble.Check(portableBits == x87Bits,
                   describe(std::to_string(portableBits), std::to_string(x87Bits)));

    // From the bits of a and b as integers and as a double.
    const std::uint64_t u = a.Significand() >> (b.Significand() % 64);
    // The XOR with all ones turns u into -u - 1 when b is negative: 5 becomes -6. As u was shifted
    // by 0 to 63, magnitudes of every length occur, and i32 below takes the low 32 bits.
    const auto i64 = static_cast<std::int64_t>(u ^ (b.IsNegative() ? ~std::uint64_t{0} : 0));
    const auto i32 = static_cast<std::int32_t>(i64);
    const double fromBits = std::bit_cast<double>(a.Significand() ^ b.Significand());
    // Volatile again, so the conversions are carried out at run time rather than folded by the
    // compiler.
    const volatile std::uint64_t vu = u;
    const volatile std::int64_t vi64 = i64;
    const volatile std::int32_t vi32 = i32;
    const volatile double vd = fromBits;
    // Entry i here and in x87From must convert the same source, as they are compared by index.
    const Extended portableFrom[4] = {Extended(u), Extended(i64), Extended(i32),
                                      Extended(fromBits)};
    const Extended x87From[4] = {FromLongDouble(static_cast<long double>(vu)),
                                 FromLongDouble(static_cast<long double>(vi64)),
                                 FromLongDouble(static_cast<long double>(vi32)),
                                 FromLongDouble(static_cast<long double>(vd))};
    for (int i = 0; i < 4; ++i) {
      fromNumbers.Check(SameBits(portableFrom[i], x87From[i]), [&] {
        return std::to_string(u) + " / " + std::to_string(i64) + " / " +
               std::to_string(std::bit_cast<std::uint64_t>(fromBits)) + ": portable " +
               BitsText(portableFrom[i]) + ", x87 " + BitsText(x87From[i]);
      });
    }
  });
}

#else

// Keeps the suite present, and visibly skipped, where the comparisons above are compiled out.
TEST(ExtendedX87Test, NeedsTheX87) { GTEST_SKIP() << "long double is not the x87 format here"; }

#endif

}  // namespace
}  // namespace vantiro
