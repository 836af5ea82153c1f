// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plain_label.h"

namespace vantiro::ui {

// Builds a caption label that takes its size from its text: the constructor settles format,
// alignment and margins first, then SetCaption measures the text and resizes.
PlainLabel::PlainLabel(const QString& caption, int left, int top, QWidget* parent)
    : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setMargin(0);
  setIndent(0);
  setFocusPolicy(Qt::NoFocus);
  move(left, top);
  SetCaption(caption);
}

void PlainLabel::SetCaption(const QString& caption) {
  setText(caption);
  resize(fontMetrics().horizontalAdvance(caption), kHeight);
}

}  // namespace vantiro::ui
