// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Recording stand-ins for the ports a view implements: each keeps what it
// was asked, in order, for the tests to compare.

#include <string>
#include <vector>

#include "app/ports.h"

namespace vantiro::testing {

struct ShownBox {
  std::string caption;
  std::string text;
  friend bool operator==(const ShownBox&, const ShownBox&) = default;
};

class RecordingFailureBox final : public FailureBox {
 public:
  void Show(const std::string& caption, const std::string& text) override {
    shown.push_back({caption, text});
  }
  std::vector<ShownBox> shown;
};

}  // namespace vantiro::testing
