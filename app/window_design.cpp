// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_design.h"

namespace vantiro::design {

std::string MakerSetting(MakerText text) {
  switch (text) {
    case MakerText::None:
      return "";
    case MakerText::Heading:
      return VANTIRO_MAKER_HEADING;
    case MakerText::NameAndCall:
      return VANTIRO_MAKER_NAME ", " VANTIRO_MAKER_CALL;
    case MakerText::Email:
      return VANTIRO_MAKER_EMAIL;
    case MakerText::Host:
      return VANTIRO_MAKER_HOST;
    case MakerText::Speaker:
      return VANTIRO_SPEAKER;
    case MakerText::Helper:
      return VANTIRO_HELPER;
  }
  return "";
}

}  // namespace vantiro::design
