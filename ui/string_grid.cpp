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
#include <array>

#include "ui/cp1252.h"

namespace vantiro::ui {
namespace {

// Where the text starts inside a cell; the frameless editor keeps the same
// margin, so its text stands where the cell's did.
constexpr int kTextMargin = 2;

bool IsTabKey(const QKeyEvent* k) {
  if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  return k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
}

bool IsForwardTab(const QKeyEvent* k) {
  return k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
}

bool IsEnterKey(const QKeyEvent* k) {
  return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

// A key that types into a cell: a printable character without Ctrl or Alt,
// or Backspace.
bool TypesIntoCell(const QKeyEvent* k) {
  if (k->key() == Qt::Key_Backspace) return true;
  if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  return !k->text().isEmpty() && k->text().at(0).isPrint();
}

QRect ToQRect(const PixelRect& r) { return QRect(r.left, r.top, r.width, r.height); }

}  // namespace

StringGrid::StringGrid(FluxTable& table, QWidget* parent)
    : QAbstractScrollArea(parent), table_(table), editor_(new QLineEdit(viewport())) {
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(false);

  editor_->setFrame(false);
  editor_->hide();
  editor_->installEventFilter(this);
  connect(editor_, &QLineEdit::textEdited, this, &StringGrid::StoreEditorText);
  focusConnection_ = connect(qApp, &QApplication::focusChanged, this, &StringGrid::OnFocusChanged);

  horizontalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setSingleStep(1);
  UpdateScrollBars();
  // Nobody can listen yet: set, not announced.
  setAccessibleDescription(CurrentCellDescription());
}

StringGrid::~StringGrid() {
  // The editor is destroyed after this object's own part: its last focus
  // change and events must not reach it.
  disconnect(focusConnection_);
  editor_->removeEventFilter(this);
}

void StringGrid::SetEditingMode(bool on) {
  editingMode_ = on;
  if (!on) {
    CloseEditor();
  } else if (HasFocus()) {
    OpenEditor(Qt::OtherFocusReason, true);
  }
}

bool StringGrid::EditingMode() const { return editingMode_; }

bool StringGrid::EditorOpen() const { return !editor_->isHidden(); }

CellPosition StringGrid::CurrentCell() const { return current_; }

GridScroll StringGrid::Scroll() const {
  return GridScroll{horizontalScrollBar()->value(), std::max(1, verticalScrollBar()->value())};
}

void StringGrid::TableChanged() {
  if (EditorOpen()) editor_->setText(FromCp1252(table_.Cell(current_.column, current_.row)));
  UpdateAccessibleDescription();
  viewport()->update();
}

QRect StringGrid::CellGeometry(CellPosition cell) const {
  return ToQRect(vantiro::CellGeometry(cell, Scroll()));
}

QRect StringGrid::CellRect(CellPosition cell) const {
  return ToQRect(CellInView(cell, Scroll(), viewport()->width(), viewport()->height()));
}

bool StringGrid::HasFocus() const { return hasFocus() || editor_->hasFocus(); }

bool StringGrid::IsOwnWidget(const QWidget* w) const {
  return w != nullptr && (w == this || w == viewport() || w == editor_);
}

void StringGrid::OnFocusChanged(QWidget* old, QWidget* now) {
  if (IsOwnWidget(now)) {
    holdsFocus_ = true;
  } else if (now != nullptr && holdsFocus_ && now->window() == window()) {
    // The focus went to another control of this window: the grid is left.
    // A change of windows (a dialog, another program) keeps the editor.
    holdsFocus_ = false;
    editingMode_ = false;
    CloseEditor();
  }
  if (IsOwnWidget(old) || IsOwnWidget(now)) viewport()->update();
}

void StringGrid::UpdateScrollBars() {
  const ScrollRanges ranges = ScrollRangesOf(viewport()->width(), viewport()->height());
  horizontalScrollBar()->setRange(0, ranges.lastFirstColumn);
  horizontalScrollBar()->setPageStep(ranges.columnPage);
  verticalScrollBar()->setRange(1, ranges.lastFirstBodyRow);
  verticalScrollBar()->setPageStep(ranges.rowPage);
}

void StringGrid::EnsureVisible(CellPosition cell) {
  const GridScroll shown = ScrollToShow(cell, Scroll(), viewport()->width(), viewport()->height());
  horizontalScrollBar()->setValue(shown.firstVisibleColumn);
  verticalScrollBar()->setValue(shown.firstVisibleBodyRow);
}

void StringGrid::MoveCurrent(CellPosition cell, bool extend, bool scroll) {
  if (!(cell == current_)) {
    editingMode_ = false;
    CloseEditor();
    current_ = cell;
    UpdateAccessibleDescription();
  }
  if (!extend) anchor_ = cell;
  if (scroll) EnsureVisible(cell);
  viewport()->update();
}

void StringGrid::MoveByTab(bool forward) {
  CellPosition next = current_;
  if (forward) {
    if (next.column < kLastColumn) {
      ++next.column;
    } else {
      next.column = 0;
      next.row = next.row < kLastRow ? next.row + 1 : 1;
    }
  } else {
    if (next.column > 0) {
      --next.column;
    } else {
      next.column = kLastColumn;
      next.row = next.row > 1 ? next.row - 1 : kLastRow;
    }
  }
  MoveCurrent(next, false, true);
}

void StringGrid::ToggleEditingMode() { SetEditingMode(!editingMode_); }

void StringGrid::OpenEditor(Qt::FocusReason reason, bool scroll) {
  if (!EditorOpen()) {
    if (scroll) EnsureVisible(current_);
    editor_->setText(FromCp1252(table_.Cell(current_.column, current_.row)));
    editor_->setAccessibleName(accessibleName());
    editor_->show();
    PlaceEditor();
    editor_->selectAll();
    viewport()->update();
  }
  editor_->setFocus(reason);
}

void StringGrid::CloseEditor() {
  if (!EditorOpen()) return;
  if (window()->focusWidget() == editor_) setFocus(Qt::OtherFocusReason);
  editor_->hide();
  viewport()->update();
}

void StringGrid::PlaceEditor() {
  if (!EditorOpen()) return;
  const QRect rect = CellRect(current_);
  // A cell scrolled out of view keeps its editor, and the focus, out of sight.
  editor_->setGeometry(rect.isEmpty() ? QRect(QPoint(-10000, -10000), CellGeometry(current_).size())
                                      : rect);
}

void StringGrid::StoreEditorText(const QString& text) {
  std::string bytes = ToCp1252(text);
  const QString stored = FromCp1252(bytes);
  table_.SetCell(current_.column, current_.row, std::move(bytes));
  UpdateAccessibleDescription();
  if (stored != text) {
    // A character without a Windows-1252 byte is stored as '?': show what
    // the cell now holds.
    const int cursor = editor_->cursorPosition();
    editor_->setText(stored);
    editor_->setCursorPosition(std::min(cursor, static_cast<int>(stored.size())));
  }
}

QString StringGrid::CurrentCellDescription() const {
  const QString text = FromCp1252(table_.Cell(current_.column, current_.row));
  if (current_.column == 0) return text;
  // One arg() call for all three, so a '%' in a cell is never taken for a
  // place-holder.
  return QStringLiteral("%1, %2 MHz: %3")
      .arg(FromCp1252(table_.Cell(0, current_.row)), FromCp1252(table_.Cell(current_.column, 0)),
           text);
}

void StringGrid::UpdateAccessibleDescription() {
  const QString description = CurrentCellDescription();
  if (description == accessibleDescription()) return;
  setAccessibleDescription(description);
  QAccessibleEvent event(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

bool StringGrid::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (IsTabKey(k)) {
      MoveByTab(IsForwardTab(k));
      return true;
    }
  }
  return QAbstractScrollArea::event(e);
}

bool StringGrid::eventFilter(QObject* watched, QEvent* e) {
  if (watched == editor_) {
    if (e->type() == QEvent::KeyPress) {
      const auto* k = static_cast<QKeyEvent*>(e);
      if (IsTabKey(k)) {
        MoveByTab(IsForwardTab(k));
        return true;
      }
      if (IsEnterKey(k)) {
        ToggleEditingMode();
        return true;
      }
    } else if (e->type() == QEvent::MouseButtonDblClick) {
      // The second press of a double-click that the first press's editor
      // took; the editor still handles it (it selects a word).
      if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) emit DoubleClicked();
    }
  }
  return QAbstractScrollArea::eventFilter(watched, e);
}

void StringGrid::paintEvent(QPaintEvent* e) {
  QPainter painter(viewport());
  const QPalette& pal = palette();
  painter.fillRect(e->rect(), pal.base());

  const QColor lineColour = pal.color(QPalette::Mid);
  const int firstSelectedColumn = std::min(anchor_.column, current_.column);
  const int lastSelectedColumn = std::max(anchor_.column, current_.column);
  const int firstSelectedRow = std::min(anchor_.row, current_.row);
  const int lastSelectedRow = std::max(anchor_.row, current_.row);

  for (const DrawnCell& drawn : CellsInView(Scroll(), viewport()->width(), viewport()->height())) {
    const int column = drawn.cell.column;
    const int row = drawn.cell.row;
    const QRect cell = ToQRect(drawn.rect);
    const bool selected = row != 0 && column >= firstSelectedColumn &&
                          column <= lastSelectedColumn && row >= firstSelectedRow &&
                          row <= lastSelectedRow;
    QPalette::ColorRole background = QPalette::Base;
    QPalette::ColorRole foreground = QPalette::Text;
    if (row == 0) {
      background = QPalette::Button;
      foreground = QPalette::ButtonText;
    } else if (selected) {
      background = QPalette::Highlight;
      foreground = QPalette::HighlightedText;
    }
    painter.fillRect(cell, pal.color(background));
    painter.setPen(pal.color(foreground));
    painter.drawText(cell.adjusted(kTextMargin, 0, -kTextMargin, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     FromCp1252(table_.Cell(column, row)));
    if (row != 0 && CellPosition{column, row} == current_ && HasFocus() && !EditorOpen()) {
      painter.setPen(QPen(pal.color(QPalette::HighlightedText), 1, Qt::DotLine));
      painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    painter.fillRect(cell.right() + 1, cell.top(), kGridLine, kRowPitch, lineColour);
    painter.fillRect(cell.left(), cell.bottom() + 1, cell.width(), kGridLine, lineColour);
  }
}

void StringGrid::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  UpdateScrollBars();
  PlaceEditor();
}

void StringGrid::scrollContentsBy(int, int) {
  // The grid scrolls by whole cells: draw anew instead of moving pixels.
  viewport()->update();
  PlaceEditor();
}

void StringGrid::keyPressEvent(QKeyEvent* e) {
  const bool extend = e->modifiers() & Qt::ShiftModifier;
  const bool control = e->modifiers() & Qt::ControlModifier;
  const int page = verticalScrollBar()->pageStep();
  CellPosition next = current_;
  switch (e->key()) {
    case Qt::Key_Left:
      next.column = std::max(0, next.column - 1);
      break;
    case Qt::Key_Right:
      next.column = std::min(kLastColumn, next.column + 1);
      break;
    case Qt::Key_Up:
      next.row = std::max(1, next.row - 1);
      break;
    case Qt::Key_Down:
      next.row = std::min(kLastRow, next.row + 1);
      break;
    case Qt::Key_PageUp:
      next.row = std::max(1, next.row - page);
      break;
    case Qt::Key_PageDown:
      next.row = std::min(kLastRow, next.row + page);
      break;
    case Qt::Key_Home:
      next = control ? CellPosition{0, 1} : CellPosition{0, next.row};
      break;
    case Qt::Key_End:
      next = control ? CellPosition{kLastColumn, kLastRow} : CellPosition{kLastColumn, next.row};
      break;
    case Qt::Key_F2:
      editingMode_ = true;
      OpenEditor(Qt::OtherFocusReason, true);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      ToggleEditingMode();
      return;
    default:
      if (TypesIntoCell(e)) {
        // The editor opens with the text selected, so the key replaces it.
        editingMode_ = true;
        OpenEditor(Qt::OtherFocusReason, true);
        QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(),
                       static_cast<quint16>(e->count()));
        QCoreApplication::sendEvent(editor_, &copy);
        return;
      }
      e->ignore();
      return;
  }
  MoveCurrent(next, extend, true);
}

void StringGrid::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  if (editingMode_ &&
      (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason)) {
    OpenEditor(e->reason(), true);
  }
  viewport()->update();
}

void StringGrid::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  viewport()->update();
}

void StringGrid::PressAt(const QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    const QPoint point = e->position().toPoint();
    const CellPosition cell = CellAtPoint(point.x(), point.y(), Scroll());
    if (cell.row >= 1) {
      if (cell == current_) {
        editingMode_ = true;
        OpenEditor(Qt::MouseFocusReason, false);
      } else {
        MoveCurrent(cell, e->modifiers() & Qt::ShiftModifier, false);
      }
    }
  }
  // The press gave the grid the focus; an editor still open takes it back.
  if (EditorOpen() && hasFocus()) editor_->setFocus(Qt::MouseFocusReason);
}

void StringGrid::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) leftCaptured_ = true;
  PressAt(e);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  // The second press of a left double-click reports the double-click and
  // does nothing of a press: the cell the first press made current gets no
  // editor, so the double-click stays on the table. Other buttons' second
  // presses are plain presses.
  if (e->button() != Qt::LeftButton) {
    PressAt(e);
    return;
  }
  leftCaptured_ = true;
  emit DoubleClicked();
  if (EditorOpen() && hasFocus()) editor_->setFocus(Qt::MouseFocusReason);
}

void StringGrid::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint point = e->position().toPoint();
  // Only a left press holds the mouse for the grid; another button's
  // release counts only over the grid itself.
  const bool received =
      e->button() == Qt::LeftButton || leftCaptured_ || viewport()->rect().contains(point);
  if (e->button() == Qt::LeftButton) leftCaptured_ = false;
  if (received) emit MouseUp(e->button(), e->modifiers(), point);
}

}  // namespace vantiro::ui
