// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// AboutBox2 in Qt: the info dialog, a view of the Program (InfoDialogView).
// Made once, hidden; Info1Click shows it modeless, in front and active
// (centred on its first showing, later where it was left). OK, Enter, Space
// on OK and the close box run OKButtonClick, which hides it; Esc does
// nothing; a left click on the link Label6 runs Label6Click, whose address
// goes to the desktop's web browser.

#include <QDialog>
#include <QPoint>
#include <string>
#include <utility>
#include <vector>

#include "app/ports.h"
#include "app/program.h"

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QPushButton;
class QShowEvent;

namespace vantiro::ui {

class TAboutBox2 : public QDialog, private InfoDialogView {
  Q_OBJECT

 public:
  // The dialog, hidden, attached to `program` (which must outlive it) until
  // it is destroyed.
  explicit TAboutBox2(Program& program, QWidget* parent = nullptr);
  ~TAboutBox2() override;

 protected:
  // Esc does nothing; everything else as for any dialog (Enter presses OK).
  void keyPressEvent(QKeyEvent* event) override;
  // The close box, Alt+F4 and the system menu hide the dialog like OK.
  void closeEvent(QCloseEvent* event) override;
  // The photograph is decoded, the labels are sized to their texts and the
  // OK glyph is drawn on the first showing, not at start-up.
  void showEvent(QShowEvent* event) override;

 private:
  // InfoDialogView. Centre: on the screen of the program's active window
  // (the primary screen when no window is active).
  bool IsShown() const override;
  bool IsMinimised() const override;
  void Centre() override;
  ScreenPoint Place() const override;
  void MoveTo(ScreenPoint place) override;
  void Show() override;
  void Restore() override;
  void BringToFront() override;
  void Hide() override;
  std::string Label6Caption() const override;
  void OpenWebAddress(const std::string& address) override;

  Program& program_;

  QLabel* photo_ = nullptr;
  QLabel* label6_ = nullptr;
  QPushButton* ok_button_ = nullptr;
  // The labels not yet sized to their texts, with their heights.
  std::vector<std::pair<QLabel*, int>> unsized_;
};

}  // namespace vantiro::ui
