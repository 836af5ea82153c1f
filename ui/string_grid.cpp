// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/string_grid.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <optional>

#include "ui/cp1252.h"
#include "ui/qt_input.h"

namespace vantiro::ui {
namespace {

// Where the text starts inside a cell; the frameless editor keeps the same
// margin, so its text stands where the cell's did.
constexpr int kTextMargin = 2;

// QRect's four-number constructor takes width and height, not the far corner.
QRect ToQRect(const PixelRect& r) { return QRect(r.left, r.top, r.width, r.height); }

}  // namespace

StringGrid::StringGrid(GridModel& model, QWidget* parent)
    : QAbstractScrollArea(parent), model_(model), editor_(new QLineEdit(viewport())) {
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setBackgroundRole(QPalette::Base);
  // paintEvent fills the exposed area itself, so Qt need not do it beforehand.
  viewport()->setAutoFillBackground(false);

  editor_->setFrame(false);
  editor_->hide();
  // Lets eventFilter see the editor's keys and double-clicks before the editor does.
  editor_->installEventFilter(this);
  // textEdited reports typing but not setText, so texts set by the model or by StoreEditorText do
  // not come back as input.
  connect(editor_, &QLineEdit::textEdited, this, &StringGrid::StoreEditorText);
  // This signal covers the whole application, so OnFocusChanged must sort out which widgets are
  // its own; the connection is kept for the destructor.
  focusConnection_ = connect(qApp, &QApplication::focusChanged, this, &StringGrid::OnFocusChanged);

  horizontalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setSingleStep(1);
  // Nobody can listen yet: set, not announced.
  setAccessibleDescription(FromCp1252(model_.CurrentCellDescription()));
  // From here on the model can call the GridView methods, which use the editor and scroll bars, so
  // both are set up before this.
  model_.AttachView(this);
  model_.Resize(viewport()->width(), viewport()->height());
}

StringGrid::~StringGrid() {
  // The editor is destroyed after this object's own part: its last focus
  // change and events must not reach it, nor the model this widget.
  disconnect(focusConnection_);
  editor_->removeEventFilter(this);
  model_.AttachView(nullptr);
}

// An open editor holds the focus in place of the grid, yet it is part of the same control to the
// model.
bool StringGrid::HasFocus() const { return hasFocus() || editor_->hasFocus(); }

// update() only schedules painting, so several calls in a row can end in one paintEvent.
void StringGrid::Repaint() { viewport()->update(); }

void StringGrid::ShowScroll(const GridScroll& scroll, const ScrollRanges& ranges) {
  // Changing the bars makes Qt call scrollContentsBy, which returns early while scrollBars_ is
  // running; otherwise the model's own scrolling would be reported back to it as the user's.
  scrollBars_.Show(scroll, ranges, model_,
                   [this](const GridScroll& shown, const ScrollRanges& within) {
                     // Ranges come before values because a scroll bar clamps its value: with an
                     // old maximum of 10, a new value of 12 would end up as 10.
                     horizontalScrollBar()->setRange(0, within.lastFirstColumn);
                     horizontalScrollBar()->setPageStep(within.columnPage);
                     // Body rows count from 1 and columns from 0, so the bar values are the
                     // model's own indices and scrollContentsBy can pass them on unconverted.
                     verticalScrollBar()->setRange(1, within.lastFirstBodyRow);
                     verticalScrollBar()->setPageStep(within.rowPage);
                     horizontalScrollBar()->setValue(shown.firstVisibleColumn);
                     verticalScrollBar()->setValue(shown.firstVisibleBodyRow);
                   });
}

void StringGrid::OpenEditor(const std::string& text, const PixelRect& where) {
  editor_->setText(FromCp1252(text));
  // Copied at each opening, so a changed name of the widget reaches the editor the next time it
  // opens.
  editor_->setAccessibleName(accessibleName());
  editor_->show();
  editor_->setGeometry(ToQRect(where));
  // With everything selected, the first typed character replaces the old text.
  editor_->selectAll();
  viewport()->update();
}

void StringGrid::FocusEditor(FocusReason reason) { editor_->setFocus(ToQtFocusReason(reason)); }

void StringGrid::CloseEditor() {
  // focusWidget() names the editor even while the window is inactive, when hasFocus() would be
  // false. The focus moves before hide(), because Qt passes the focus of a hidden widget on to
  // another one, which could lie outside the table.
  if (window()->focusWidget() == editor_) setFocus(Qt::OtherFocusReason);
  editor_->hide();
  viewport()->update();
}

void StringGrid::SetEditorText(const std::string& text) { editor_->setText(FromCp1252(text)); }

void StringGrid::PlaceEditor(const PixelRect& where) { editor_->setGeometry(ToQRect(where)); }

void StringGrid::DescribeCurrentCell(const std::string& description) {
  setAccessibleDescription(FromCp1252(description));
  // Setting the description does not depend on a screen reader listening; this event is what tells
  // one to read it again.
  QAccessibleEvent event(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

bool StringGrid::IsOwnWidget(const QWidget* w) const {
  return w != nullptr && (w == this || w == viewport() || w == editor_);
}

// Sorts each focus change for the model. A move from the grid to its editor is Grid to Grid, so it
// does not count as leaving; a move to a field in the same window is OtherControl; another window,
// or no widget at all, is Elsewhere.
void StringGrid::OnFocusChanged(QWidget* old, QWidget* now) {
  GridModel::FocusTarget to = GridModel::FocusTarget::Elsewhere;
  if (IsOwnWidget(now)) {
    to = GridModel::FocusTarget::Grid;
  } else if (now != nullptr && now->window() == window()) {
    to = GridModel::FocusTarget::OtherControl;
  }
  model_.FocusMoved(IsOwnWidget(old), to);
}

void StringGrid::StoreEditorText(const QString& text) {
  // The cursor position counts UTF-16 units, matching the text handed over. An empty result means
  // that the editor's text stands as typed.
  const std::optional<GridModel::EditorCorrection> shown =
      model_.EditorTextTyped(Utf16Of(text), static_cast<std::size_t>(editor_->cursorPosition()));
  if (shown) {
    // The text goes first: setText moves the cursor to the end, which would undo a caret set
    // before it.
    editor_->setText(FromUtf16(shown->text));
    editor_->setCursorPosition(static_cast<int>(shown->caret));
  }
}

bool StringGrid::event(QEvent* e) {
  // Keys go to the model before the widget's own handling, which would take
  // Tab and Shift+Tab out of the table.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    switch (model_.KeyPress(ToKeyStroke(*k))) {
      case KeyOutcome::Taken:
        k->accept();
        return true;
      case KeyOutcome::TypeIntoEditor: {
        // The editor gets a copy of the key with the same text and repeat state. It passes through
        // eventFilter on its way, so the model also sees it in EditorKeyPress before the editor
        // types it.
        QKeyEvent copy(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(),
                       static_cast<quint16>(k->count()));
        QCoreApplication::sendEvent(editor_, &copy);
        // Accepting the original and returning true keeps it from the base class and from parent
        // widgets.
        k->accept();
        return true;
      }
      case KeyOutcome::NotTaken:
        break;
    }
  }
  return QAbstractScrollArea::event(e);
}

// Keys the model did not take are not the table's either.
void StringGrid::keyPressEvent(QKeyEvent* e) { e->ignore(); }

bool StringGrid::eventFilter(QObject* watched, QEvent* e) {
  if (watched == editor_) {
    if (e->type() == QEvent::KeyPress) {
      // Returning true swallows the key; otherwise the editor handles it as usual.
      if (model_.EditorKeyPress(ToKeyStroke(*static_cast<QKeyEvent*>(e)))) return true;
    } else if (e->type() == QEvent::MouseButtonDblClick) {
      // The second press of a double-click that the first press's editor
      // took; the editor still handles it (it selects a word).
      model_.EditorDoubleClickPress(ToMouseButton(static_cast<QMouseEvent*>(e)->button()));
    }
  }
  return QAbstractScrollArea::eventFilter(watched, e);
}

void StringGrid::paintEvent(QPaintEvent* e) {
  QPainter painter(viewport());
  const QPalette& pal = palette();
  // Covers the part of the viewport that no cell fills.
  painter.fillRect(e->rect(), pal.base());
  const QColor lineColour = pal.color(QPalette::Mid);
  for (const CellToDraw& c : model_.CellsToDraw()) {
    const QRect cell = ToQRect(c.rect);
    QPalette::ColorRole background = QPalette::Base;
    QPalette::ColorRole foreground = QPalette::Text;
    if (c.look == CellLook::Header) {
      background = QPalette::Button;
      foreground = QPalette::ButtonText;
    } else if (c.look == CellLook::Selected) {
      background = QPalette::Highlight;
      foreground = QPalette::HighlightedText;
    }
    // The order matters: the fill would cover the text and the focus frame if it came after them.
    painter.fillRect(cell, pal.color(background));
    painter.setPen(pal.color(foreground));
    painter.drawText(cell.adjusted(kTextMargin, 0, -kTextMargin, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     FromCp1252(model_.CellText(c.cell)));
    if (c.focusFrame) {
      painter.setPen(QPen(pal.color(QPalette::HighlightedText), 1, Qt::DotLine));
      // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so it is
      // shrunk by one to stay inside the cell.
      painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    // QRect::right() is left + width - 1, so a cell at 10 with width 64 ends at 73 and its line
    // starts at 74, just outside the cell.
    painter.fillRect(cell.right() + 1, cell.top(), kGridLine, kRowPitch, lineColour);
    painter.fillRect(cell.left(), cell.bottom() + 1, cell.width(), kGridLine, lineColour);
  }
}

void StringGrid::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // The viewport's size is what counts, since visible scroll bars take their space from the
  // widget.
  model_.Resize(viewport()->width(), viewport()->height());
}

void StringGrid::scrollContentsBy(int, int) {
  // The table scrolls by whole cells: the model draws anew instead of
  // moving pixels.
  if (scrollBars_.Running()) return;
  // Column first, then row, as the bars now stand.
  model_.ScrollTo({horizontalScrollBar()->value(), verticalScrollBar()->value()});
}

void StringGrid::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  model_.FocusEntered(ToFocusReason(e->reason()));
  // The dotted frame depends on the focus, so both focus events repaint.
  viewport()->update();
}

void StringGrid::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  viewport()->update();
}

void StringGrid::mousePressEvent(QMouseEvent* e) {
  // A scroll area delivers mouse events in viewport coordinates, the same ones the cells are drawn
  // in, so no offset is needed.
  const QPoint point = e->position().toPoint();
  model_.Press(ToMouseButton(e->button()), ToKeyModifiers(e->modifiers()), point.x(), point.y());
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  // Qt hands on the second press of a double-click as this event alone.
  const QPoint point = e->position().toPoint();
  model_.DoubleClickPress(ToMouseButton(e->button()), ToKeyModifiers(e->modifiers()), point.x(),
                          point.y());
}

void StringGrid::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint point = e->position().toPoint();
  model_.Release(ToMouseButton(e->button()), ToKeyModifiers(e->modifiers()), point.x(), point.y());
}

}  // namespace vantiro::ui
