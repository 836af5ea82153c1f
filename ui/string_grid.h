// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// StringGrid1 in Qt: draws a GridModel and hands it every input event. All
// rules of the flux table's control (geometry, current cell, range, editing
// mode, the cell editor, keys, the order of mouse events, scrolling) are the
// model's; this widget only draws and translates.
//
// A scroll area whose viewport is the control's client area: the header row
// in the button colour, the range in the highlight colour, a dotted frame on
// the current cell while the control has the focus and no editor is open,
// the scroll bars as the model's ranges need them. The cell editor is a
// frameless QLineEdit on the viewport; it converts to Windows-1252 at its
// edge (a character without a Windows-1252 byte is stored, and shown, as
// '?').
//
// Screen readers: the widget's accessible description is the model's
// description of the current cell, and each change is announced with a
// DescriptionChanged event; the open editor carries the widget's accessible
// name.

#include <QAbstractScrollArea>
#include <QString>

#include "app/grid_model.h"
#include "app/ports.h"

class QLineEdit;

namespace vantiro::ui {

class StringGrid : public QAbstractScrollArea, private GridView {
  Q_OBJECT

 public:
  // Shows `model`, which must outlive the widget, and attaches to it.
  explicit StringGrid(GridModel& model, QWidget* parent = nullptr);
  ~StringGrid() override;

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
  // GridView.
  bool HasFocus() const override;
  void Repaint() override;
  void ShowScroll(const GridScroll& scroll, const ScrollRanges& ranges) override;
  void OpenEditor(const std::string& text, const PixelRect& where) override;
  void FocusEditor(FocusReason reason) override;
  void CloseEditor() override;
  void SetEditorText(const std::string& text) override;
  void PlaceEditor(const PixelRect& where) override;
  void DescribeCurrentCell(const std::string& description) override;

  bool IsOwnWidget(const QWidget* w) const;
  void OnFocusChanged(QWidget* old, QWidget* now);
  void StoreEditorText(const QString& text);

  GridModel& model_;
  QLineEdit* editor_;
  ScrollBarsUpdate scrollBars_;
  QMetaObject::Connection focusConnection_;
};

}  // namespace vantiro::ui
