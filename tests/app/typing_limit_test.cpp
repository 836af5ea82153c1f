// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/typing_limit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/app/typing_limit_cases.h"

namespace vantiro {
namespace {

using testing::kEdit1TypingLimit;
using testing::PasteCase;

// Checks the length limit on typed and pasted text: how much of an edit is kept, where the caret
// ends up and whether a key may still go in. KeepWithinTypingLimit compares the text before and
// after an edit and answers nullopt when the edit may stand, while TypingFits answers from lengths
// alone.
class PasteWithinTheTypingLimit : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PasteWithinTheTypingLimit, KeepsOfThePastedTextWhatFits) {
  const PasteCase& c = GetParam();
  const std::u16string after = c.before.substr(0, c.caret) + c.pasted + c.before.substr(c.caret);
  const std::optional<LimitedEdit> limited =
      KeepWithinTypingLimit(c.before, after, kEdit1TypingLimit);
  // No answer means the whole paste stays, with the caret behind it.
  const LimitedEdit shown = limited.value_or(LimitedEdit{after, c.caret + c.pasted.size()});
  EXPECT_EQ(shown.text, c.after);
  EXPECT_EQ(shown.caret, c.caretAfter);
}

INSTANTIATE_TEST_SUITE_P(TypingLimit, PasteWithinTheTypingLimit,
                         ::testing::ValuesIn(testing::kPasteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The edit replaced "bc" by "XYZ": of the three, two fit.
TEST(TypingLimit, ReplacingAStretchKeepsOfTheInsertionWhatFits) {
  EXPECT_EQ(KeepWithinTypingLimit(u"abcd", u"aXYZd", 4), (LimitedEdit{u"aXYd", 3}));
  EXPECT_EQ(KeepWithinTypingLimit(u"abcd", u"aXd", 4), std::nullopt);
}

// The text is still over the limit, 13 characters against 10, but it shrank from 14, so it is not
// cut.
TEST(TypingLimit, DeletingFromAnOverlongTextIsAlwaysLeft) {
  EXPECT_EQ(KeepWithinTypingLimit(u"123456.7890123", u"123456.789012", 10), std::nullopt);
}

TEST(TypingLimit, NoLimitTakesEverything) {
  EXPECT_EQ(KeepWithinTypingLimit(u"", u"12345678901234567890", 0), std::nullopt);
  EXPECT_TRUE(TypingFits(100, 0, 1, 0));
}

// The arguments are text length, selected length, typed length and limit: 10 - 3 + 1 = 8 fits, 13
// - 3 + 1 = 11 does not.
TEST(TypingLimit, AKeyFitsWhenTheTextStaysWithinTheLimit) {
  EXPECT_TRUE(TypingFits(9, 0, 1, 10));
  EXPECT_FALSE(TypingFits(10, 0, 1, 10));
  EXPECT_TRUE(TypingFits(10, 3, 1, 10));   // replaces a selection
  EXPECT_FALSE(TypingFits(13, 3, 1, 10));  // an overlong written text, three selected
}

}  // namespace
}  // namespace vantiro
