// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_form_fields.h"

#include <QMargins>
#include <QStyle>
#include <cstddef>

#include "ui/cp1252.h"

namespace vantiro::ui {
namespace {

constexpr std::size_t kEditCount = 7;  // Slot::Edit1 ... Slot::Edit7 come first

std::size_t Index(Slot slot) { return static_cast<std::size_t>(slot); }

// Where the caret goes decides what a text wider than the field shows. A
// padded number right-aligned in blanks: when its non-blank part fits, the
// caret at the end shows all of it; otherwise the caret on its first
// non-blank character shows its beginning. A leading digit is never hidden.
void ShowWritten(QLineEdit* edit, const QString& text) {
  edit->setText(text);
  qsizetype first = 0;
  while (first < text.size() && text.at(first) == QLatin1Char(' ')) ++first;
  const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
  const QMargins margins = edit->textMargins();
  constexpr int kInnerMargin = 2;  // QLineEdit's own, each side
  const int room = edit->width() - 2 * (frame + kInnerMargin) - margins.left() - margins.right();
  const bool fits = edit->fontMetrics().horizontalAdvance(text.mid(first)) < room;
  edit->setCursorPosition(static_cast<int>(fits ? text.size() : first));
}

}  // namespace

QtFormFields::QtFormFields(const std::array<QLineEdit*, 7>& edits,
                           const std::array<PlainLabel*, 4>& labels, QRadioButton* radioButton2)
    : edits_(edits), labels_(labels), radioButton2_(radioButton2) {}

std::string QtFormFields::Text(Slot slot) const {
  const std::size_t i = Index(slot);
  if (i < kEditCount) return ToCp1252(edits_[i]->text());
  return ToCp1252(labels_[i - kEditCount]->text());
}

void QtFormFields::SetText(Slot slot, const std::string& text) {
  const std::size_t i = Index(slot);
  if (i < kEditCount) {
    ShowWritten(edits_[i], FromCp1252(text));
  } else {
    labels_[i - kEditCount]->SetCaption(FromCp1252(text));
  }
}

bool QtFormFields::RadioButton2Checked() const { return radioButton2_->isChecked(); }

}  // namespace vantiro::ui
