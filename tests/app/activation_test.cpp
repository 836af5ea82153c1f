// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/activation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantiro {
namespace {

using W = ProgramWindow;

TEST(ActivationRule, MainWindowIsActivatedWhenTheFocusComesFromNoneOrTheInfoDialog) {
  struct Case {
    const char* name;
    std::vector<ProgramWindow> focus;
    std::vector<bool> activated;
  };
  const Case cases[] = {
      {"first focus after start-up", {W::Main}, {true}},
      {"no window at first, then main", {W::None, W::Main}, {false, true}},
      {"main again: its own controls", {W::Main, W::Main}, {true, false}},
      {"a message box closed", {W::Main, W::Other, W::Main}, {true, false, false}},
      {"another application and back", {W::Main, W::None, W::Main}, {true, false, false}},
      {"info dialog closed",
       {W::Main, W::InfoDialog, W::None, W::Main},
       {true, false, false, true}},
      {"info dialog, another application, main",
       {W::Main, W::InfoDialog, W::None, W::Other, W::Main},
       {true, false, false, false, true}},
      {"a box over the info dialog, then main",
       {W::Main, W::InfoDialog, W::Other, W::Main},
       {true, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActivationRule rule;
    std::vector<bool> activated;
    for (const ProgramWindow window : c.focus) activated.push_back(rule.FocusWindowChanged(window));
    EXPECT_EQ(activated, c.activated);
  }
}

}  // namespace
}  // namespace vantiro
