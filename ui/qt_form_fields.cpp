// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_form_fields.h"

#include <QMargins>
#include <QStyle>
#include <stdexcept>

#include "ui/cp1252.h"

namespace vantiro::ui {
namespace {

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

QtFormFields::QtFormFields(const SlotControls& controls, QRadioButton* radioButton2)
    : controls_(controls), radioButton2_(radioButton2) {
  for (std::size_t i = 0; i < kSlotCount; ++i) {
    if ((controls_[i].edit == nullptr) == (controls_[i].label == nullptr)) {
      throw std::logic_error("no single control for slot " +
                             std::string(SlotName(static_cast<Slot>(i))));
    }
  }
}

std::string QtFormFields::Text(Slot slot) const {
  const SlotControl& control = controls_[SlotIndex(slot)];
  return ToCp1252(control.edit != nullptr ? control.edit->text() : control.label->text());
}

void QtFormFields::SetText(Slot slot, const std::string& text) {
  const SlotControl& control = controls_[SlotIndex(slot)];
  if (control.edit != nullptr) {
    ShowWritten(control.edit, FromCp1252(text));
  } else {
    control.label->SetCaption(FromCp1252(text));
  }
}

bool QtFormFields::RadioButton2Checked() const { return radioButton2_->isChecked(); }

}  // namespace vantiro::ui
