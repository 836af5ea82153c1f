// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_design.h"

namespace vantiro::design {

std::string_view MakerSetting(MakerText text) {
  switch (text) {
    case MakerText::None:
      return "";
    case MakerText::Heading:
      return VANTIRO_MAKER_HEADING ""_cp1252;
    case MakerText::NameAndCall:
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
  return std::string(label.text) + std::string(MakerSetting(label.maker));
}

}  // namespace vantiro::design
