// SPDX-License-Identifier: GPL-3.0-or-later
// The rules that come with the windows' design: names of controls, the
// tab stops of the radio buttons and what screen readers call the controls.
#include "app/window_design.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/app/tab_order_cases.h"

namespace vantiro::design {
namespace {

// Holds the design's tables against each other: tab order, control names, edit slots and the texts
// for screen readers have to agree. The tests walk kTabOrder, map controls to slots and back and
// compare names with expected ones, so a control added to the tab order needs a distinct name and
// a place in the expected order.
TEST(WindowDesign, EveryControlOfTheTabOrderHasItsOwnNameAndEditFieldsTheirSlot) {
  std::set<std::string_view> names;
  for (const Control control : kTabOrder) {
    names.insert(ControlName(control));
    if (const std::optional<Slot> slot = SlotOf(control)) {
      EXPECT_EQ(ControlName(control), SlotName(*slot));
      EXPECT_EQ(ControlOf(*slot), control);
    }
  }
  // A set drops duplicates, so equal sizes mean that no two controls share a name.
  EXPECT_EQ(names.size(), kTabOrder.size());
  EXPECT_EQ(ControlName(Control::StringGrid1), "StringGrid1");
  EXPECT_EQ(SlotOf(Control::RadioButton2), std::nullopt);
}

TEST(WindowDesign, TabGoesDownTheFieldsThenTheTableTheRadioButtonsAndEdit7) {
  std::vector<std::string> order;
  // Names instead of enum values keep a failing order readable.
  for (const Control control : kTabOrder) order.emplace_back(ControlName(control));
  EXPECT_EQ(order, testing::kExpectedTabOrder);
}

// The arguments are whether this button is checked and whether one of the group is; with none
// checked the button can still be reached by Tab.
TEST(WindowDesign, OnlyTheCheckedRadioButtonIsATabStopUnlessNoneIsChecked) {
  EXPECT_TRUE(RadioButtonIsTabStop(true, true));
  EXPECT_FALSE(RadioButtonIsTabStop(false, true));
  EXPECT_TRUE(RadioButtonIsTabStop(false, false));
}

TEST(WindowDesign, ScreenReadersNameControlsByTheTextsOnScreenWithoutSpacingBlanks) {
  struct Case {
    Control control;
    std::string name;
  };
  const Case cases[] = {
      {.control = Control::Edit6, .name = "Antennendurchmesser"},
      {.control = Control::Edit3, .name = std::string("Fluß in Jy"_cp1252)},  // "Fluß in  Jy"
      {.control = Control::Edit7, .name = "QRG in Meter"},
      {.control = Control::RadioButton2, .name = "Signalanstieg in dB vorgegeben"},
      {.control = Control::RadioButton1, .name = "TSYS in K vorgegeben"},
      {.control = Control::StringGrid1, .name = "Strahlenfluss"},
  };
  for (const Case& c : cases) {
    // The cases share one test, so the trace tells which control failed.
    SCOPED_TRACE(ControlName(c.control));
    EXPECT_EQ(AccessibleName(c.control), c.name);
  }
  // "Öffnungswinkel -3 dB " loses its blank at the end.
  EXPECT_EQ(AccessibleDescription(Slot::Label13), std::string("Öffnungswinkel -3 dB"_cp1252));
  EXPECT_EQ(AccessibleDescription(Slot::Label12), "Gewinn in dB");
}

}  // namespace
}  // namespace vantiro::design
