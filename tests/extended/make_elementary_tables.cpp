// SPDX-License-Identifier: GPL-3.0-or-later
// Writes extended/elementary_tables.cpp, the constants of ln, log10
// and exp, each computed with GNU MPFR and rounded to nearest at 256 bits,
// after checking that the reduction steps of ln keep their arguments as
// small as the polynomials assume.
//
//   make_elementary_tables > extended/elementary_tables.cpp
//   make_elementary_tables --check extended/elementary_tables.cpp
//
// --check exits with 0 when the file holds exactly what would be written.

// Before mpfr.h, which then declares its intmax_t functions.
#include <cstdint>

#include <gmp.h>
#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

namespace {

constexpr mpfr_prec_t kBits = 256;

void Fail(const char* what) {
  std::fprintf(stderr, "make_elementary_tables: %s\n", what);
  std::exit(2);
}

// One MPFR number at 256 bits (or more), set by `compute`.
std::string ConstantText(mpfr_prec_t precision, const std::function<void(mpfr_t)>& compute) {
  mpfr_t exact;
  mpfr_init2(exact, precision);
  compute(exact);
  mpfr_t x;
  mpfr_init2(x, kBits);
  mpfr_set(x, exact, MPFR_RNDN);
  char text[160];
  if (mpfr_zero_p(x)) {
    std::snprintf(text, sizeof text, "{{0, 0, 0, 0}, 0, false}");
  } else {
    mpz_t z;
    mpz_init(z);
    const mpfr_exp_t e = mpfr_get_z_2exp(z, x);  // x = z * 2^e, |z| of 256 bits
    const bool negative = mpz_sgn(z) < 0;
    mpz_abs(z, z);
    std::uint64_t words[4] = {};
    std::size_t count = 0;
    mpz_export(words, &count, 1, sizeof words[0], 0, 0, z);
    if (count != 4 || (words[0] >> 63) == 0) {
      std::fprintf(stderr, "make_elementary_tables: a constant is not 256 bits wide\n");
      std::exit(2);
    }
    std::snprintf(
        text, sizeof text, "{{0x%016llX, 0x%016llX, 0x%016llX, 0x%016llX}, %ld, %s}",
        static_cast<unsigned long long>(words[0]), static_cast<unsigned long long>(words[1]),
        static_cast<unsigned long long>(words[2]), static_cast<unsigned long long>(words[3]),
        static_cast<long>(e + 255), negative ? "true" : "false");
    mpz_clear(z);
  }
  mpfr_clear(x);
  mpfr_clear(exact);
  return text;
}

std::string Constant(const std::function<void(mpfr_t)>& compute) {
  return ConstantText(kBits, compute);
}

// A number below 4 in magnitude as a fixed-point constant: sign and 256
// bits, 254 of them after the point, rounded to nearest.
std::string FixedConstant(const std::function<void(mpfr_t)>& compute) {
  mpfr_t x;
  mpfr_init2(x, 2 * kBits);
  compute(x);
  mpfr_mul_2ui(x, x, 254, MPFR_RNDN);
  mpz_t z;
  mpz_init(z);
  mpfr_get_z(z, x, MPFR_RNDN);
  const bool negative = mpz_sgn(z) < 0;
  mpz_abs(z, z);
  std::uint64_t words[4] = {};
  std::size_t count = 0;
  if (mpz_sizeinbase(z, 2) > 256) Fail("a fixed-point constant is 4 or more");
  mpz_export(words + 4 - (mpz_sizeinbase(z, 256) + 7) / 8, &count, 1, sizeof words[0], 0, 0, z);
  char text[160];
  std::snprintf(text, sizeof text, "{{0x%016llX, 0x%016llX, 0x%016llX, 0x%016llX}, %s}",
                static_cast<unsigned long long>(words[0]),
                static_cast<unsigned long long>(words[1]),
                static_cast<unsigned long long>(words[2]),
                static_cast<unsigned long long>(words[3]), negative ? "true" : "false");
  mpz_clear(z);
  mpfr_clear(x);
  return text;
}

// round(a / b) for positive whole numbers.
std::uint64_t RoundedQuotient(std::uint64_t a, std::uint64_t b) { return (2 * a + b) / (2 * b); }

// The reciprocals of ln's reduction (extended/elementary_tables.h).
std::uint32_t FirstReciprocal(int i) {
  if (i == 127 || i == 128) return 1024;  // r1 = 1 around m = 1, so t1 = m - 1 exactly
  return static_cast<std::uint32_t>(RoundedQuotient(std::uint64_t{1} << 18, 2 * i + 1));
}

std::uint32_t SecondReciprocal(int j) {
  return static_cast<std::uint32_t>(RoundedQuotient(std::uint64_t{1} << 38, (1 << 14) + j));
}

// |t1| <= 2^-7 over each interval of the first step, and |t2| < 2^-14.98
// over each interval of the second; long double suffices for these bounds.
void CheckReductionBounds() {
  for (int i = 96; i < 192; ++i) {
    for (const long double m : {i / 128.0L, (i + 1) / 128.0L}) {
      const long double t1 = m * FirstReciprocal(i) / 1024.0L - 1;
      if (std::fabs(t1) > 1.0L / 128) Fail("the first step leaves |t1| above 2^-7");
    }
  }
  for (int j = -128; j <= 128; ++j) {
    for (const long double t1 : {(j - 0.5L) / 16384, (j + 0.5L) / 16384}) {
      const long double t2 = (1 + t1) * SecondReciprocal(j) / 16777216.0L - 1;
      if (std::fabs(t2) >= std::exp2(-14.98L)) Fail("the second step leaves |t2| at 2^-14.98");
    }
  }
}

std::string Tables() {
  CheckReductionBounds();
  std::ostringstream out;
  out << "// SPDX-License-Identifier: GPL-3.0-or-later\n"
         "// Written by tests/extended/make_elementary_tables.cpp with GNU MPFR: each\n"
         "// constant the 256-bit number nearest to its exact value. Do not edit.\n"
         "// clang-format off\n"
         "#include \"extended/elementary_tables.h\"\n\n"
         "namespace vantiro::elementary_tables {\n\n";

  out << "const wide::Constant kLn2 = " << Constant([](mpfr_t x) { mpfr_const_log2(x, MPFR_RNDN); })
      << ";\n";
  out << "const wide::Constant kLog10OfE = " << ConstantText(2 * kBits, [](mpfr_t x) {
    mpfr_set_ui(x, 10, MPFR_RNDN);
    mpfr_log(x, x, MPFR_RNDN);
    mpfr_ui_div(x, 1, x, MPFR_RNDN);
  }) << ";\n";
  {
    mpfr_t x;
    mpfr_init2(x, kBits);
    mpfr_const_log2(x, MPFR_RNDN);
    mpfr_ui_div(x, 1, x, MPFR_RNDN);
    mpfr_mul_2ui(x, x, 62, MPFR_RNDN);
    char text[64];
    std::snprintf(text, sizeof text, "0x%016llX",
                  static_cast<unsigned long long>(mpfr_get_uj(x, MPFR_RNDN)));
    out << "const std::uint64_t kScaledInverseLn2 = " << text << ";\n\n";
    mpfr_clear(x);
  }

  auto minusLn = [](std::uint32_t reciprocal, unsigned scale) {
    return Constant([=](mpfr_t x) {
      mpfr_set_ui(x, reciprocal, MPFR_RNDN);
      mpfr_div_2ui(x, x, scale, MPFR_RNDN);
      mpfr_log(x, x, MPFR_RNDN);
      mpfr_neg(x, x, MPFR_RNDN);
    });
  };
  out << "const LogStep kLogFirst[96] = {\n";
  for (int i = 96; i < 192; ++i) {
    out << "    {" << FirstReciprocal(i) << ", " << minusLn(FirstReciprocal(i), 10) << "},\n";
  }
  out << "};\n\nconst LogStep kLogSecond[257] = {\n";
  for (int j = -128; j <= 128; ++j) {
    out << "    {" << SecondReciprocal(j) << ", " << minusLn(SecondReciprocal(j), 24) << "},\n";
  }
  out << "};\n\n";

  auto powers = [&](const char* name, unsigned scale) {
    out << "const wide::Constant " << name << "[256] = {\n";
    for (unsigned j = 0; j < 256; ++j) {
      out << "    " << Constant([=](mpfr_t x) {
        mpfr_set_ui(x, j, MPFR_RNDN);
        mpfr_div_2ui(x, x, scale, MPFR_RNDN);
        mpfr_exp2(x, x, MPFR_RNDN);
      }) << ",\n";
    }
    out << "};\n\n";
  };
  powers("kTwoToJOver256", 8);
  powers("kTwoToJOver65536", 16);

  out << "const wide::FixedConstant kLog1pCoefficients[17] = {\n";
  for (long k = 0; k < 17; ++k) {
    out << "    " << FixedConstant([=](mpfr_t x) {
      mpfr_set_si(x, k % 2 == 0 ? 1 : -1, MPFR_RNDN);
      mpfr_div_ui(x, x, static_cast<unsigned long>(k + 1), MPFR_RNDN);
    }) << ",\n";
  }
  out << "};\n\nconst wide::FixedConstant kExpCoefficients[13] = {\n";
  for (unsigned long k = 0; k < 13; ++k) {
    out << "    " << FixedConstant([=](mpfr_t x) {
      unsigned long factorial = 1;
      for (unsigned long f = 2; f <= k; ++f) factorial *= f;
      mpfr_set_ui(x, 1, MPFR_RNDN);
      mpfr_div_ui(x, x, factorial, MPFR_RNDN);
    }) << ",\n";
  }
  out << "};\n\n}  // namespace vantiro::elementary_tables\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string tables = Tables();
  if (argc == 3 && std::string(argv[1]) == "--check") {
    std::ifstream file(argv[2], std::ios::binary);
    const std::string committed((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
    if (committed == tables) return 0;
    std::fprintf(stderr, "%s differs from what make_elementary_tables writes\n", argv[2]);
    return 1;
  }
  if (argc != 1) {
    std::fprintf(stderr, "usage: make_elementary_tables [--check FILE]\n");
    return 2;
  }
  std::fwrite(tables.data(), 1, tables.size(), stdout);
  return 0;
}
