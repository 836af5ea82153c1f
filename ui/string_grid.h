// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// StringGrid1: the flux table's grid control. A fixed header row (row 0) that
// scrolls sideways with the body but never vertically; columns 104, 63, 64,
// 64, 64, 64 wide and rows 24 high with 1-pixel lines between all cells; a
// current cell, (0, 1) at start; an in-place editor over the current cell.
//
// The grid shows and edits the cells of a FluxTable it does not own: each
// change typed into the editor becomes the cell's text at once. It runs no
// action itself; it reports the two events the window binds:
//   MouseUp       every mouse button release the grid itself receives, with
//                 the point relative to its client area (after a left press
//                 the release comes wherever the pointer is, so the point can
//                 be negative or beyond the area); releases over the open
//                 editor are not reported, nor releases of the right or
//                 middle button outside the client area while no left press
//                 holds the mouse
//   DoubleClicked the second press of a left double-click, on the grid or on
//                 the open editor
// A left double-click on the grid reports MouseUp, DoubleClicked, MouseUp; on
// the current cell with its editor closed the first press opens the editor,
// which takes the second click: MouseUp, DoubleClicked; on the open editor
// only DoubleClicked. The second press does nothing else: a double-click on
// another body cell makes it current (first press) but opens no editor.
// Right and middle double-clicks report no DoubleClicked.
//
// Client-area coordinates start at the top left of the header cell of the
// first visible column: CellAtPoint(x, y, Scroll()) names the cell drawn at
// (x, y). The grid scrolls by whole cells. A press of the mouse never
// scrolls, so the cell under the pointer at the press is still there at the
// release; the keys scroll to keep the current cell in view.
//
// Keys: arrows, Home, End, PageUp and PageDown move the current cell, with
// Shift extending the range selection; Tab and Shift+Tab move along the rows
// and wrap from the last cell to the first body cell and back, never leaving
// the grid; F2 opens the editor; a printable character or Backspace opens it
// with its text selected and goes into it, so it replaces the text; Enter
// switches editing mode over.
//
// For screen readers the grid's accessible description names the current
// cell by the source name in column 0 of its row and the frequency in row 0
// of its column: "Cas A, 432 MHz: 3600". In the source-name column the cell
// is the name itself and says only that: "Cas A". The description follows
// every change of the current cell, every edit and TableChanged, and each
// change is announced with a DescriptionChanged event. The open editor
// carries the grid's accessible name.

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRect>
#include <QString>

#include "app/grid_geometry.h"
#include "fluxtable/cell_pick.h"
#include "fluxtable/flux_table.h"

class QLineEdit;

namespace vantiro::ui {

class StringGrid : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit StringGrid(FluxTable& table, QWidget* parent = nullptr);
  ~StringGrid() override;

  // Editing mode: while on and the grid has the focus, the editor lies over
  // the current cell. Switching it on while the grid has the focus opens the
  // editor at once; while the grid lacks the focus the editor opens when the
  // grid gets it by Tab or Shift+Tab. The focus moving to another control of
  // the window, and every change of the current cell, close the editor and
  // switch the mode off; the focus going to another window keeps both.
  void SetEditingMode(bool on);
  bool EditingMode() const;
  bool EditorOpen() const;

  CellPosition CurrentCell() const;
  // The first visible column and body row, as the cell pick needs them.
  GridScroll Scroll() const;

  // The table's cells were replaced (after a load): show them anew; an open
  // editor takes its cell's new text.
  void TableChanged();

  // The rectangle of a cell in client-area (viewport) coordinates, lines
  // excluded; empty when the cell is scrolled out of view or lies wholly
  // outside the client area, or for a position outside the table. A cell
  // partly in view gives its whole rectangle.
  // Example: unscrolled, CellRect({1, 1}) is (105, 25) 63 x 24.
  QRect CellRect(CellPosition cell) const;

 signals:
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint point);
  void DoubleClicked();

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  // The cell's rectangle even when it lies outside the viewport; for cells
  // left of or above the visible ones it lies at negative coordinates.
  QRect CellGeometry(CellPosition cell) const;
  bool HasFocus() const;
  bool IsOwnWidget(const QWidget* w) const;
  void OnFocusChanged(QWidget* old, QWidget* now);
  void UpdateScrollBars();
  void EnsureVisible(CellPosition cell);
  // Makes `cell` current (a change closes the editor and ends editing mode);
  // `extend` keeps the anchor of the range selection.
  void MoveCurrent(CellPosition cell, bool extend, bool scroll);
  void MoveByTab(bool forward);
  void ToggleEditingMode();
  // Opens the editor over the current cell with its text selected, or only
  // gives it the focus when it is open; `scroll` brings the cell into view.
  void OpenEditor(Qt::FocusReason reason, bool scroll);
  // Closes the editor; the grid takes the focus if the editor had it.
  void CloseEditor();
  void PlaceEditor();
  void PressAt(const QMouseEvent* e);
  void StoreEditorText(const QString& text);
  QString CurrentCellDescription() const;
  // Sets the description anew and announces it when it changed.
  void UpdateAccessibleDescription();

  FluxTable& table_;
  QLineEdit* editor_;
  CellPosition current_{0, 1};
  CellPosition anchor_{0, 1};
  bool editingMode_ = false;
  // The grid or its editor held the focus last in its window.
  bool holdsFocus_ = false;
  // A left press on the grid whose release has not come yet.
  bool leftCaptured_ = false;
  QMetaObject::Connection focusConnection_;
};

}  // namespace vantiro::ui
