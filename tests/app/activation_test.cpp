// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/activation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vantiro {
namespace {

using W = ProgramWindow;

// The two lists run in parallel: activates[i] is the answer expected when the focus goes to
// focusGoesTo[i], so both need the same length.
struct FocusCase {
  const char* name;
  std::vector<ProgramWindow> focusGoesTo;
  std::vector<bool> activates;  // at each change of the focus
};

// Cases print as their names (--gtest_list_tests, failures).
void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.name; }

// The result becomes part of the test's name, so GoogleTest needs it unique within the table and
// free of spaces and punctuation.
std::string NameOf(const ::testing::TestParamInfo<FocusCase>& info) { return info.param.name; }

// Main is expected to activate on its first focus and on its first focus after InfoDialog, even
// with None or Other in between. For Main, InfoDialog, None, Main the answers are true, false,
// false, true; without InfoDialog, the return to Main gives false.
const FocusCase kFocusCases[] = {
    {.name = "FirstFocusAfterStartUp", .focusGoesTo = {W::Main}, .activates = {true}},
    {.name = "NoWindowAtFirstThenMain",
     .focusGoesTo = {W::None, W::Main},
     .activates = {false, true}},
    {.name = "MainAgainItsOwnControls",
     .focusGoesTo = {W::Main, W::Main},
     .activates = {true, false}},
    {.name = "AMessageBoxClosed",
     .focusGoesTo = {W::Main, W::Other, W::Main},
     .activates = {true, false, false}},
    {.name = "AnotherApplicationAndBack",
     .focusGoesTo = {W::Main, W::None, W::Main},
     .activates = {true, false, false}},
    {.name = "InfoDialogClosed",
     .focusGoesTo = {W::Main, W::InfoDialog, W::None, W::Main},
     .activates = {true, false, false, true}},
    {.name = "InfoDialogAnotherApplicationMain",
     .focusGoesTo = {W::Main, W::InfoDialog, W::None, W::Other, W::Main},
     .activates = {true, false, false, false, true}},
    {.name = "ABoxOverTheInfoDialogThenMain",
     .focusGoesTo = {W::Main, W::InfoDialog, W::Other, W::Main},
     .activates = {true, false, false, true}},
};

class ActivationRuleFocus : public ::testing::TestWithParam<FocusCase> {};

TEST_P(ActivationRuleFocus, MainWindowIsActivatedWhenTheFocusComesFromNoneOrTheInfoDialog) {
  const FocusCase& c = GetParam();
  // One rule takes the whole sequence, because an answer depends on earlier changes; a new one per
  // case makes the first entry the start-up focus.
  ActivationRule rule;
  std::vector<bool> activated;
  for (const ProgramWindow window : c.focusGoesTo) {
    activated.push_back(rule.FocusWindowChanged(window));
  }
  EXPECT_EQ(activated, c.activates);
}

INSTANTIATE_TEST_SUITE_P(ActivationRule, ActivationRuleFocus, ::testing::ValuesIn(kFocusCases),
                         NameOf);

}  // namespace
}  // namespace vantiro
