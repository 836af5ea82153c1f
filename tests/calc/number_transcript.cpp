// SPDX-License-Identifier: GPL-3.0-or-later
// Writes to standard output what the arithmetic and the four number-text
// conversions make of one fixed, generated set of inputs: one line per
// input, values as their ten bytes in hex (extended/bits.h), texts
// with every byte outside printable ASCII escaped.
//
// The set is the same on every platform (std::mt19937_64 is defined bit for
// bit by the C++ standard; no distribution object is used), so two builds
// compute the same figures exactly when their outputs are equal byte for
// byte. The Windows build (under Wine) and the builds for 64-bit ARM,
// 32-bit ARM and 64-bit RISC-V (under qemu-user) compare their outputs
// with the x86-64 Linux build's.
//
// Lines, by their first word:
//   V <value>   padded text, fixed texts for several decimal counts with
//               '.' and with ',', and what the readers make of them again
//   T <text>    LenientToReal (value and error position), StrictToReal
//               with '.' and with ','
//   A <a> <b>   Add, Sub, Mul, Div, Ln, Log10, Exp
//   L <x>       Ln, Log10: every binade of the range, the subnormals, next
//               to 1, the powers of ten, and the fault borders
//   X <x>       Exp: across the whole range of arguments, next to 0, and at
//               the borders of overflow, of the subnormal results and of 0
//   F <d> <j> <tsys> <rise> <f>
//               the antenna formulas in the order the actions run them
// A fault is written as its class name in place of a value.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "calc/antenna_state.h"
#include "calc/arithmetic.h"
#include "calc/exceptions.h"
#include "calc/number_text.h"
#include "extended/bits.h"

namespace vantiro {
namespace {

using namespace vantiro::literals;

// Every draw is a statement of its own: the order in which a call's
// arguments or an operator's operands are computed is the compiler's choice.
std::mt19937_64 generator(20240613);

std::uint64_t Below(std::uint64_t bound) { return generator() % bound; }

bool OneIn(std::uint64_t n) { return Below(n) == 0; }

std::uint64_t RandomSignificand() { return generator() | (std::uint64_t{1} << 63); }

// A value with a random sign, exponent from [low, low + count) and significand.
Real RandomValue(unsigned low, unsigned count) {
  const bool negative = OneIn(2);
  const auto exponent = static_cast<unsigned>(low + Below(count));
  const std::uint64_t significand = RandomSignificand();
  return FromBits(negative, exponent, significand);
}

std::string Digits(std::uint64_t count) {
  std::string digits;
  for (std::uint64_t i = 0; i < count; ++i) digits += static_cast<char>('0' + Below(10));
  return digits;
}

std::string Escaped(std::string_view text) {
  std::string out;
  for (const unsigned char c : text) {
    if (c > ' ' && c < 0x7F && c != '\\' && c != '"') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  out.insert(out.begin(), '"');
  out += '"';
  return out;
}

// One output line: fields separated by single blanks.
class Line {
 public:
  explicit Line(const char* kind) : text_(kind) {}
  ~Line() { std::printf("%s\n", text_.c_str()); }
  Line& operator<<(std::string_view field) {
    text_ += ' ';
    text_ += field;
    return *this;
  }

 private:
  std::string text_;
};

// The value `compute` gives, or the name of the fault it raises.
std::string Outcome(const std::function<Real()>& compute) {
  try {
    return BitsText(compute());
  } catch (const EInvalidOp&) {
    return "EInvalidOp";
  } catch (const EZeroDivide&) {
    return "EZeroDivide";
  } catch (const EOverflow&) {
    return "EOverflow";
  } catch (const EConvertError&) {
    return "EConvertError";
  }
}

std::string Lenient(const std::string& text) {
  try {
    const LenientResult result = LenientToReal(text);
    std::string outcome = BitsText(result.value);
    outcome += '@';
    outcome += std::to_string(result.errorPosition);
    return outcome;
  } catch (const EOverflow&) {
    return "EOverflow";
  }
}

std::string Strict(const std::string& text, char mark) {
  return Outcome([&] { return StrictToReal(text, NumberFormat{mark}); });
}

// --- V lines ------------------------------------------------------------------

void WriteValue(Real x) {
  Line line("V");
  const std::string padded = RealToPaddedText(x);
  line << BitsText(x) << Escaped(padded) << Lenient(padded);
  for (const char mark : {'.', ','}) {
    for (const int decimals : {-1, 0, 1, 2, 3, 4, 5, 17, 18, 19}) {
      line << Escaped(RealToFixedText(x, decimals, NumberFormat{mark}));
    }
    const std::string fixed = RealToFixedText(x, 4, NumberFormat{mark});
    line << Strict(fixed, mark);
  }
}

void WriteValues() {
  // Every class of encoding: zeros, denormals, pseudo-denormals, unnormals,
  // normals, infinities, pseudo-infinities, quiet and signalling NaNs.
  for (const bool negative : {false, true}) {
    for (const unsigned exponent :
         {0x0000u, 0x0001u, 0x3FFEu, 0x3FFFu, 0x4000u, 0x7FFEu, 0x7FFFu}) {
      for (const std::uint64_t significand :
           {0x0000000000000000ull, 0x0000000000000001ull, 0x4000000000000000ull,
            0x7FFFFFFFFFFFFFFFull, 0x8000000000000000ull, 0x8000000000000001ull,
            0xC000000000000000ull, 0xFFFFFFFFFFFFFFFFull}) {
        WriteValue(FromBits(negative, exponent, significand));
      }
    }
  }
  // The powers of two and the largest value of each binade, across the range.
  for (unsigned exponent = 0; exponent < 0x7FFF; exponent += 7) {
    WriteValue(FromBits(false, exponent, 0x8000000000000000ull));
    WriteValue(FromBits(true, exponent, 0xFFFFFFFFFFFFFFFFull));
  }
  // Where the padded text has its fixed form: about 1e-7 to 2^125.
  for (int i = 0; i < 12000; ++i) WriteValue(RandomValue(0x3FFF - 24, 150));
  // Anywhere, unnormals and NaNs included.
  for (int i = 0; i < 3000; ++i) {
    const bool negative = OneIn(2);
    const auto exponent = static_cast<unsigned>(Below(0x8000));
    const std::uint64_t significand = OneIn(16) ? generator() : RandomSignificand();
    WriteValue(FromBits(negative, exponent, significand));
  }
  // Close to the halves of the last decimal shown: d.dddd5 read as a value.
  for (int i = 0; i < 3000; ++i) {
    std::string text = std::to_string(Below(1000000));
    text += '.';
    text += Digits(4);
    text += '5';
    WriteValue(LenientToReal(text).value);
  }
}

// --- T lines ------------------------------------------------------------------

void WriteText(const std::string& text) {
  Line("T") << Escaped(text) << Lenient(text) << Strict(text, '.') << Strict(text, ',');
}

void WriteTexts() {
  const char* const edgeTexts[] = {"",
                                   " ",
                                   "abc",
                                   ".",
                                   ",",
                                   "-.",
                                   "-,",
                                   "+.5",
                                   "+,5",
                                   "e5",
                                   "E5",
                                   "-0",
                                   "1e",
                                   "1E+",
                                   "1e-",
                                   "12abc",
                                   "-12abc",
                                   "1,5",
                                   "1.2.3",
                                   "2.5 ",
                                   " 1420 ",
                                   "1.234,5",
                                   "12 MHz",
                                   "1.5e",
                                   "5e-1x",
                                   "1e4932",
                                   "1.2e4932",
                                   "1e4933",
                                   "1e4999",
                                   "1e5000",
                                   "1e5119",
                                   "1e5120",
                                   "0e6000",
                                   "1e6000",
                                   "-1e6000",
                                   "1e-4940",
                                   "1e-4951",
                                   "1e-4952",
                                   "1e-4999",
                                   "1e-5000",
                                   "1e-6000",
                                   "4609.1234567",
                                   "2.00005",
                                   "9.99995",
                                   "0.00005",
                                   "-0.00001",
                                   "123456.789",
                                   "99999.99995",
                                   "123456789012345678901",
                                   "1.3e36",
                                   "1.33e36",
                                   "1.25e38",
                                   "9.96e40",
                                   "18446744073709551615",
                                   "18446744073709551616",
                                   "99999999999999999999999999999",
                                   "0.000000000000000000000000000001",
                                   "1\t",
                                   "\xA0"
                                   "1",
                                   "1\xFC"};
  for (const char* text : edgeTexts) WriteText(text);

  // Numbers: sign, digits, mark, digits, exponent, each part present or not.
  const char signs[] = {'\0', '+', '-'};
  const char marks[] = {'.', ','};
  const char exponents[] = {'e', 'E'};
  const auto digitCount = [] { return OneIn(4) ? Below(40) : Below(8); };
  for (int i = 0; i < 6000; ++i) {
    std::string text(Below(3), ' ');
    if (const char sign = signs[Below(3)]) text += sign;
    text += Digits(digitCount());
    if (!OneIn(3)) {
      text += marks[Below(2)];
      text += Digits(digitCount());
    }
    if (OneIn(3)) {
      text += exponents[Below(2)];
      if (const char sign = signs[Below(3)]) text += sign;
      text += Digits(Below(6));
    }
    text += std::string(Below(3), ' ');
    WriteText(text);
  }
  // Any mix of the characters the readers treat specially, and others.
  const std::string alphabet = "0123456789012345678901234567890123456789.,eE+- x\x1A\xFC";
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (std::uint64_t n = Below(25); n > 0; --n) text += alphabet[Below(alphabet.size())];
    WriteText(text);
  }
}

// --- A and F lines ------------------------------------------------------------

// Operands of every kind, weighted towards ordinary numbers.
Real RandomOperand() {
  switch (Below(10)) {
    case 0: {
      const Real special[] = {0.0_x,
                              -0.0_x,
                              1.0_x,
                              -1.0_x,
                              FromBits(false, 0x7FFF, 1ull << 63),
                              FromBits(true, 0x7FFF, 1ull << 63),
                              FromBits(false, 0x7FFF, 3ull << 62),
                              FromBits(false, 0, 1),
                              FromBits(false, 0x7FFE, ~0ull)};
      return special[Below(std::size(special))];
    }
    case 1:
      return RandomValue(0, 0x7FFF);
    default:
      return RandomValue(0x3FFF - 40, 80);
  }
}

void WriteArithmetic() {
  for (int i = 0; i < 5000; ++i) {
    const Real a = RandomOperand();
    const Real b = RandomOperand();
    // Exp's argument also from the range where it neither over- nor underflows.
    const Real e = OneIn(2) ? a : RandomValue(0x3FFF - 10, 24);
    Line("A") << BitsText(a) << BitsText(b) << Outcome([&] { return Add(a, b); })
              << Outcome([&] { return Sub(a, b); }) << Outcome([&] { return Mul(a, b); })
              << Outcome([&] { return Div(a, b); }) << Outcome([&] { return Ln(a); })
              << Outcome([&] { return Log10(a); }) << BitsText(e)
              << Outcome([&] { return Exp(e); });
  }
}

// --- L and X lines ------------------------------------------------------------

void WriteLogarithms(Real x) {
  Line("L") << BitsText(x) << Outcome([&] { return Ln(x); }) << Outcome([&] { return Log10(x); });
}

void WriteExponential(Real x) {
  Line("X") << BitsText(x) << Outcome([&] { return Exp(x); });
}

// The values `count` steps of the last bit below and above x (x positive,
// normal, and not at the end of its binade).
std::vector<Real> Around(Real x, int count) {
  std::vector<Real> values;
  for (int k = -count; k <= count; ++k) {
    values.push_back(FromBits(x.IsNegative(), x.BiasedExponent(),
                              x.Significand() + static_cast<std::uint64_t>(k)));
  }
  return values;
}

void WriteElementaryFunctions() {
  const Real kInf = FromBits(false, 0x7FFF, 1ull << 63);
  // Every binade, subnormals included (exponent 0), with random significands.
  for (unsigned exponent = 0; exponent < 0x7FFF; ++exponent) {
    const std::uint64_t significand = exponent == 0 ? generator() >> 1 : RandomSignificand();
    WriteLogarithms(FromBits(false, exponent, significand));
  }
  // Next to 1, where the result is tiny: 1 +- k ulps, 1 +- 2^-n.
  for (int k = 1; k <= 64; ++k) {
    WriteLogarithms(FromBits(false, 0x3FFF, (1ull << 63) + static_cast<std::uint64_t>(k)));
    WriteLogarithms(FromBits(false, 0x3FFE, ~0ull - static_cast<std::uint64_t>(k - 1)));
    WriteLogarithms(Add(1, TimesPowerOfTwo(1, -k).value));
    WriteLogarithms(Sub(1, TimesPowerOfTwo(1, -k).value));
  }
  // Powers of ten, exact ones first: log10 is exactly whole there.
  for (int k = -40; k <= 40; ++k) WriteLogarithms(LenientToReal("1e" + std::to_string(k)).value);
  // The ends of the range and the faults.
  for (const Real x :
       {0.0_x, -0.0_x, -1.0_x, -kInf, kInf, FromBits(false, 0, 1), FromBits(true, 0, 1),
        FromBits(false, 0x7FFE, ~0ull), FromBits(false, 1, 1ull << 63),
        FromBits(false, 0x7FFF, 3ull << 62), FromBits(true, 0x7FFF, 1ull << 62),
        FromBits(false, 0x3FFF, 1ull << 62), FromBits(false, 0, 1ull << 63)}) {
    WriteLogarithms(x);
  }
  for (int i = 0; i < 3000; ++i) WriteLogarithms(RandomValue(0x3FFF - 40, 80));

  // Exp across its whole range of arguments, -11400 to 11400.
  for (int i = 0; i < 12000; ++i) {
    const Real x = Div(static_cast<std::int64_t>(Below(22800000001)) - 11400000000, 1000000);
    WriteExponential(x);
  }
  // Next to 0: +-2^-n, where e^x comes within an ulp of 1.
  for (int n = 0; n <= 70; ++n) {
    WriteExponential(TimesPowerOfTwo(1, -n).value);
    WriteExponential(TimesPowerOfTwo(-1, -n).value);
  }
  for (int i = 0; i < 2000; ++i) WriteExponential(RandomValue(0x3FFF - 70, 80));
  // The borders: overflow above ln(max) = 11356.5234..., subnormal results
  // below ln(min normal) = -11355.1371..., zero below -11399.4985...
  for (const Real border :
       {11356.5234062941439494_x, -11355.1371119330240589_x, -11399.4985314888605587_x}) {
    for (const Real x : Around(border, 40)) WriteExponential(x);
  }
  for (const Real x : {0.0_x, -0.0_x, kInf, -kInf, FromBits(false, 0x7FFF, 3ull << 62),
                       FromBits(false, 0x3FFF, 1ull << 62), 11357.0_x, -11400.0_x, 1e4000_x,
                       -1e4000_x, FromBits(false, 0, 1), FromBits(true, 0x7FFE, ~0ull)}) {
    WriteExponential(x);
  }
}

// A quantity of the dish's world: mostly a plain figure, at times an odd one.
Real RandomQuantity(std::uint64_t magnitude) {
  if (OneIn(8)) return RandomOperand();
  std::string text = std::to_string(Below(magnitude));
  text += '.';
  text += Digits(3);
  return LenientToReal(text).value;
}

void WriteFormulas() {
  for (int i = 0; i < 5000; ++i) {
    const Real d = RandomQuantity(100);
    const Real j = RandomQuantity(1000000);
    const Real tsys = RandomQuantity(2000);
    const Real rise = RandomQuantity(40);
    const Real f = RandomQuantity(50000);
    AntennaState state;
    InitAntennaState(state);
    state.systemTemperature = tsys;
    Line line("F");
    line << BitsText(d) << BitsText(j) << BitsText(tsys) << BitsText(rise) << BitsText(f);
    line << Outcome([&] {
      ComputeArea(state, d);
      return state.effectiveArea;
    });
    line << Outcome([&] {
      SetFlux(state, j);
      return state.scaledFlux;
    });
    line << Outcome([&] {
      ComputeAntennaTemperature(state);
      return state.antennaTemperature;
    });
    line << Outcome([&] {
      ComputeSignalRise(state);
      return state.signalRise;
    });
    state.signalRise = rise;
    line << Outcome([&] {
      ComputeSystemTemperature(state);
      return state.systemTemperature;
    });
    line << BitsText(state.riseFactor);
    Real wavelength = 0;
    line << Outcome([&] { return wavelength = ComputeWavelength(f); });
    line << Outcome([&] { return ComputeBeamwidth(wavelength, d); });
    line << Outcome([&] { return ComputeGain(d, wavelength); });
  }
}

}  // namespace
}  // namespace vantiro

int main() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // "\n", not "\r\n"
#endif
  vantiro::WriteValues();
  vantiro::WriteTexts();
  vantiro::WriteArithmetic();
  vantiro::WriteElementaryFunctions();
  vantiro::WriteFormulas();
  return std::fflush(stdout) == 0 ? 0 : 1;
}
