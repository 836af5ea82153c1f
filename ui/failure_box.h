// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Qt program's failure box.

#include <string>

#include "app/ports.h"

namespace vantiro::ui {

// Ends any mouse or keyboard grab, then opens an application-modal message
// box with the caption, the stop icon, the text (plain, never markup) and one
// OK button, and returns when the user has closed it; the window that was
// active before is activated again. The box carries the object name
// "FailureBox". Texts are Windows-1252.
class QtFailureBox final : public FailureBox {
 public:
  void Show(const std::string& caption, const std::string& text) override;
};

}  // namespace vantiro::ui
