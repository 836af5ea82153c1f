// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// AboutBox2: the info dialog. Made once, hidden; Info1Click shows it
// modeless, in front and active (centred on its first showing, later where it
// was left). OK, Enter and the close box hide it; Esc does nothing.

#include <QDialog>
#include <QPoint>

class QCloseEvent;
class QHideEvent;
class QKeyEvent;
class QLabel;
class QPushButton;
class QShowEvent;

namespace vantiro::ui {

class TAboutBox2 : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox2(QWidget* parent = nullptr);

  // Makes the dialog visible, brings it to the front and activates it, with
  // the focus on OKButton, and returns at once (modeless). The first showing
  // centres it on the screen of the program's active window (the primary
  // screen when no window is active); later showings put it back where it was
  // hidden. When it is already visible it is only raised and activated: there
  // is only ever this one dialog.
  void ShowInfo();

  // The address Label6Click opens: "http://" followed by Label6's caption,
  // nothing added after it: Label6 "www.example.org" -> "http://www.example.org".
  QString WebAddress() const;

 public slots:
  // Hides the dialog; it keeps its controls and position for the next showing.
  void OKButtonClick();
  // Hands WebAddress() to the desktop's web browser, unchecked; the outcome is
  // ignored and the dialog stays open.
  void Label6Click();

 protected:
  // Esc does nothing; everything else as for any dialog (Enter presses OK).
  void keyPressEvent(QKeyEvent* event) override;
  // The close box, Alt+F4 and the system menu hide the dialog like OK.
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // The photograph is decoded on the first showing, not at start-up.
  void showEvent(QShowEvent* event) override;

 private:
  void CentreOnActiveScreen();

  QLabel* photo_ = nullptr;
  QLabel* label6_ = nullptr;
  QPushButton* ok_button_ = nullptr;
  bool placed_ = false;   // shown at least once
  QPoint last_position_;  // where the dialog was when last hidden
};

}  // namespace vantiro::ui
