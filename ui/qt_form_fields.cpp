// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_form_fields.h"

#include <QMargins>
#include <QStyle>
#include <stdexcept>
#include <string_view>

#include "app/written_text.h"
#include "ui/cp1252.h"

namespace vantiro::ui {
namespace {

// Shows a text an action wrote, its digits in view (app/written_text.h).
void ShowWritten(QLineEdit* edit, const std::string& written) {
  // setText leaves the cursor at the end, which would scroll a long text to its tail; the cursor
  // position set last decides what is in view.
  edit->setText(FromCp1252(written));
  const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
  const QMargins margins = edit->textMargins();
  constexpr int kInnerMargin = 2;  // QLineEdit's own, each side
  // Pixels left for text: a field 100 wide with a frame of 2 and no text margins has 100 - 2 * (2
  // + 2) = 92.
  const int room = edit->width() - 2 * (frame + kInnerMargin) - margins.left() - margins.right();
  const std::string_view part = PartToShow(written);
  // A part exactly as wide as the room counts as not fitting.
  const bool fits = edit->fontMetrics().horizontalAdvance(FromCp1252(std::string(part))) < room;
  edit->setCursorPosition(static_cast<int>(CaretAfterWriting(written, fits)));
}

}  // namespace

QtFormFields::QtFormFields(const SlotControls& controls, QRadioButton* radioButton2)
    : controls_(controls), radioButton2_(radioButton2) {
  for (std::size_t i = 0; i < kSlotCount; ++i) {
    // The two null tests are equal when both controls are missing and when both are set, so one
    // comparison rejects either mistake.
    if ((controls_[i].edit == nullptr) == (controls_[i].label == nullptr)) {
      throw std::logic_error("no single control for slot " +
                             std::string(SlotName(static_cast<Slot>(i))));
    }
  }
}

std::string QtFormFields::Text(Slot slot) const {
  const SlotControl& control = controls_[SlotIndex(slot)];
  // The constructor's check guarantees a label wherever the edit field is null.
  return ToCp1252(control.edit != nullptr ? control.edit->text() : control.label->text());
}

void QtFormFields::SetText(Slot slot, const std::string& text) {
  const SlotControl& control = controls_[SlotIndex(slot)];
  if (control.edit != nullptr) {
    ShowWritten(control.edit, text);
  } else {
    control.label->SetCaption(FromCp1252(text));
  }
}

bool QtFormFields::RadioButton2Checked() const { return radioButton2_->isChecked(); }

}  // namespace vantiro::ui
