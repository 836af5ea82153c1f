// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/written_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace vantiro {
namespace {

// Pins down which part of a written text should be in view and where the caret goes after writing.
// PartToShow drops the leading blanks, and CaretAfterWriting puts the caret at the end if that
// part fits, otherwise behind the blanks: three blanks and the seven characters of 34.9895 give 10
// or 3. A text of blanks leaves nothing to show.
TEST(WrittenTextTest, LeadingBlanksGoFromViewFirstThenTheEnd) {
  struct Case {
    std::string_view written;
    bool partFits;
    std::string_view partToShow;
    std::size_t caretAfter;
  };
  const Case cases[] = {
      {.written = "   34.9895", .partFits = true, .partToShow = "34.9895", .caretAfter = 10},
      {.written = "   34.9895", .partFits = false, .partToShow = "34.9895", .caretAfter = 3},
      // No blanks: the beginning.
      {.written = "1.2345E+0021", .partFits = false, .partToShow = "1.2345E+0021", .caretAfter = 0},
      {.written = "-0.5", .partFits = true, .partToShow = "-0.5", .caretAfter = 4},
      // Only leading blanks count.
      {.written = "12 34", .partFits = false, .partToShow = "12 34", .caretAfter = 0},
      {.written = "   ", .partFits = false, .partToShow = "", .caretAfter = 3},
      {.written = "", .partFits = false, .partToShow = "", .caretAfter = 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(PartToShow(c.written), c.partToShow);
    EXPECT_EQ(CaretAfterWriting(c.written, c.partFits), c.caretAfter);
  }
}

}  // namespace
}  // namespace vantiro
