// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/written_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace vantiro {
namespace {

TEST(WrittenTextTest, LeadingBlanksGoFromViewFirstThenTheEnd) {
  struct Case {
    std::string_view written;
    bool partFits;
    std::string_view part;
    std::size_t caret;
  };
  const Case cases[] = {
      {"   34.9895", true, "34.9895", 10},
      {"   34.9895", false, "34.9895", 3},
      {"1.2345E+0021", false, "1.2345E+0021", 0},  // no blanks: the beginning
      {"-0.5", true, "-0.5", 4},
      {"12 34", false, "12 34", 0},  // only leading blanks count
      {"   ", false, "", 3},
      {"", false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(PartToShow(c.written), c.part);
    EXPECT_EQ(CaretAfterWriting(c.written, c.partFits), c.caret);
  }
}

}  // namespace
}  // namespace vantiro
