// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_design.h"

namespace vantiro::design {
namespace {

// The text with each run of blanks made one and none at its ends.
std::string Simplified(std::string_view text) {
  std::string simple;
  for (const char c : text) {
    // A blank is dropped at the start or after another blank, so at most one can remain at the
    // end, which the pop_back below removes: "  a  b " gives "a b".
    if (c == ' ' && (simple.empty() || simple.back() == ' ')) continue;
    simple += c;
  }
  if (!simple.empty() && simple.back() == ' ') simple.pop_back();
  return simple;
}

// The first label that names the slot wins; a slot without one gives an empty text.
std::string_view CaptionNaming(Slot slot) {
  for (const NameLabel& label : kNameLabels) {
    if (label.names == slot) return label.caption;
  }
  return {};
}

}  // namespace

std::string_view ControlName(Control control) {
  switch (control) {
    case Control::StringGrid1:
      return "StringGrid1";
    case Control::RadioButton1:
      return "RadioButton1";
    case Control::RadioButton2:
      return "RadioButton2";
    default:
      // The dereference relies on the cases above covering each control for which SlotOf gives
      // nothing. A new control without a slot needs its own case here.
      return SlotName(*SlotOf(control));
  }
}

std::optional<Slot> SlotOf(Control control) {
  switch (control) {
    case Control::Edit1:
      return Slot::Edit1;
    case Control::Edit2:
      return Slot::Edit2;
    case Control::Edit3:
      return Slot::Edit3;
    case Control::Edit4:
      return Slot::Edit4;
    case Control::Edit5:
      return Slot::Edit5;
    case Control::Edit6:
      return Slot::Edit6;
    case Control::Edit7:
      return Slot::Edit7;
    case Control::StringGrid1:
    case Control::RadioButton1:
    case Control::RadioButton2:
      break;
  }
  return std::nullopt;
}

Control ControlOf(Slot editField) {
  for (const Control control : kTabOrder) {
    // An empty optional never equals a slot, so the grid and the radio buttons are passed over. An
    // edit field is found only if kTabOrder lists its control.
    if (SlotOf(control) == editField) return control;
  }
  return Control::Edit1;  // not an edit field's slot
}

// An edit field takes the caption of the label naming it, the grid the menu caption of N1 without
// its '&' ("&Strahlenfluss" gives "Strahlenfluss"), and a radio button the caption of the field
// beside it plus a suffix.
std::string AccessibleName(Control control) {
  if (const std::optional<Slot> slot = SlotOf(control)) return Simplified(CaptionNaming(*slot));
  if (control == Control::StringGrid1) {
    for (const MenuItem& item : kMenuItems) {
      if (item.command != MenuCommand::N1) continue;
      std::string name(item.caption);
      std::erase(name, '&');
      return name;
    }
  }
  for (const RadioButton& button : kRadioButtons) {
    if (button.control == control) return Simplified(CaptionNaming(button.beside)) + " vorgegeben";
  }
  return {};
}

std::string AccessibleDescription(Slot valueLabel) { return Simplified(CaptionNaming(valueLabel)); }

std::string_view MakerSetting(MakerText text) {
  switch (text) {
    case MakerText::None:
      return "";
    case MakerText::Heading:
      return VANTIRO_MAKER_HEADING ""_cp1252;
    case MakerText::NameAndCall:
      // Adjacent literals join before the suffix applies, so _cp1252 covers the whole text; the
      // macros must therefore expand to string literals.
      return VANTIRO_MAKER_NAME ", " VANTIRO_MAKER_CALL ""_cp1252;
    case MakerText::Email:
      return VANTIRO_MAKER_EMAIL ""_cp1252;
    case MakerText::Host:
      return VANTIRO_MAKER_HOST ""_cp1252;
    case MakerText::Speaker:
      return VANTIRO_SPEAKER ""_cp1252;
    case MakerText::Helper:
      return VANTIRO_HELPER ""_cp1252;
  }
  return "";
}

std::string InfoLabelText(const InfoLabel& label) {
  // With MakerText::None the second part is empty and the label's own text stands alone.
  return std::string(label.text) + std::string(MakerSetting(label.maker));
}

}  // namespace vantiro::design
