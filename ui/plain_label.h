// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A label of the main window: plain text (no rich text, no mnemonics),
// left-aligned, the design's label height high and as wide as its text; it grows or shrinks
// with each new caption. It runs nothing on mouse clicks.

#include <QLabel>
#include <QString>

#include "app/window_design.h"

namespace vantiro::ui {

class PlainLabel : public QLabel {
  Q_OBJECT

 public:
  // Placed with its top left corner at (left, top) of the parent.
  PlainLabel(const QString& caption, int left, int top, QWidget* parent);

  // Replaces the caption and sizes the label to it.
  void SetCaption(const QString& caption);

  static constexpr int kHeight = design::kLabelHeight;
};

}  // namespace vantiro::ui
