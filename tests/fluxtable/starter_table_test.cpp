// SPDX-License-Identifier: GPL-3.0-or-later
// The starter table shipped as "rausch.txt": it loads, keeps the file format
// the program writes back, every flux is a number the flux field reads, and
// the fluxes agree with the published fits at 1296 MHz.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "calc/number_text.h"
#include "fluxtable/flux_table.h"
#include "fluxtable/flux_table_file.h"

namespace vantiro {
namespace {

const std::string kStarter = std::string(VANTIRO_RESOURCES) + "/rausch-start.txt";

constexpr int kNamedRows = 10;  // eight calibrators, the quiet Sun, the Moon

FluxTable Starter() {
  FluxTable table;
  LoadFluxTable(table, kStarter);
  return table;
}

int RowOf(const FluxTable& table, const std::string& name) {
  for (int r = 1; r < FluxTable::kRows; ++r) {
    if (table.Cell(0, r) == name) return r;
  }
  ADD_FAILURE() << name << " is not in the table";
  return 1;
}

TEST(StarterTable, IsNinetyCrLfLinesOfPlainAscii) {
  std::ifstream in(kStarter, std::ios::binary);
  ASSERT_TRUE(in) << kStarter;
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  int lines = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    ASSERT_TRUE((byte >= 0x20 && byte < 0x7F) || byte == '\r' || byte == '\n') << "byte " << i;
    if (byte == '\r') {
      ASSERT_LT(i + 1, bytes.size());
      ASSERT_EQ(bytes[i + 1], '\n') << "a CR without LF at byte " << i;
      ++lines;
    } else if (byte == '\n') {
      ASSERT_EQ(bytes[i - 1], '\r') << "an LF without CR at byte " << i;
    }
  }
  EXPECT_EQ(lines, 90);
  EXPECT_TRUE(bytes.ends_with("\r\n"));
}

TEST(StarterTable, HeaderNamesUnitEpochAndTheFiveBands) {
  const FluxTable table = Starter();
  EXPECT_TRUE(std::regex_match(table.Cell(0, 0), std::regex("Jy Epoche 20[0-9][0-9](\\.[0-9])?")))
      << table.Cell(0, 0);
  const char* const bands[] = {"144", "432", "1296", "2320", "10368"};
  for (int c = 1; c < FluxTable::kColumns; ++c) {
    EXPECT_EQ(table.Cell(c, 0), bands[c - 1]);
    EXPECT_EQ(StrictToReal(table.Cell(c, 0), NumberFormat{}), std::stoi(bands[c - 1]));
  }
}

TEST(StarterTable, EveryFluxIsAPositiveNumberWithThreeSignificantFigures) {
  const FluxTable table = Starter();
  // Three figures: "1740", "38.5", "6.00", "2700000"; no exponent, no comma.
  const std::regex threeFigures(
      "[1-9][0-9]{2}0*|[1-9][0-9]\\.[0-9]|[1-9]\\.[0-9]{2}|0\\.0*[1-9][0-9]{2}");
  for (int r = 1; r <= kNamedRows; ++r) {
    EXPECT_FALSE(table.Cell(0, r).empty()) << "row " << r;
    for (int c = 1; c < FluxTable::kColumns; ++c) {
      const std::string& text = table.Cell(c, r);
      SCOPED_TRACE(table.Cell(0, r) + " at " + table.Cell(c, 0) + " MHz: " + text);
      EXPECT_TRUE(std::regex_match(text, threeFigures));
      const LenientResult read = LenientToReal(text);
      EXPECT_EQ(read.errorPosition, 0);
      EXPECT_GT(read.value, 0);
    }
  }
  for (int r = kNamedRows + 1; r < FluxTable::kRows; ++r) {
    for (int c = 0; c < FluxTable::kColumns; ++c) EXPECT_EQ(table.Cell(c, r), "") << c << "," << r;
  }
}

// Values at 1296 MHz for epoch 2026.0, worked out by hand from the
// Perley & Butler 2017 fits, and the sources' fading per year.
TEST(StarterTable, FluxesAt1296MHzAgreeWithTheFitsAtTheTablesEpoch) {
  const FluxTable table = Starter();
  const double epoch = std::stod(table.Cell(0, 0).substr(table.Cell(0, 0).rfind(' ') + 1));
  struct Case {
    const char* source;
    double jansky2026;
    double fadingPerYear;
  };
  const Case cases[] = {
      {.source = "Cas A", .jansky2026 = 1750, .fadingPerYear = 0.0065},
      {.source = "Cyg A", .jansky2026 = 1710, .fadingPerYear = 0},
      {.source = "Tau A", .jansky2026 = 828, .fadingPerYear = 0.0018},
      {.source = "Vir A", .jansky2026 = 226, .fadingPerYear = 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const double expected = c.jansky2026 * std::pow(1 - c.fadingPerYear, epoch - 2026.0);
    const double got = ToDouble(LenientToReal(table.Cell(3, RowOf(table, c.source))).value);
    // Three figures round by at most half a unit in the third figure; the
    // hand values carry the same rounding.
    EXPECT_NEAR(got, expected, expected * 0.006);
  }
}

}  // namespace
}  // namespace vantiro
