// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Form1 in Qt: the program's one working window, a view of the Program. A
// column of labelled number fields on the left, the flux table StringGrid1
// on the right, the menu bar MainMenu1 with "&Quit", "&Strahlenfluss" and
// "&Info" across the top. The window makes the controls, provides the text
// slots (QtFormFields), the caption, the table's visibility, the window's
// width, closing and activation (MainWindowView), and hands each event to
// its entry of the Program:
//   a key typed in any of Edit1 ... Edit7   Program::KeyPress(slot, key), before
//                                          the field's own processing (KeyField)
//   mouse and keys of StringGrid1          its GridModel (StringGrid)
//   the focused window changed             Program::FocusWindowChanged (WindowFocusReporter)
//   menu "&Quit", "&Strahlenfluss", "&Info"  Quit1Click, N1Click, Info1Click
// Nothing else reaches the Program: text changes, label clicks, radio clicks
// and resizing run nothing.
//
// Geometry: design::kMainWindow on the screen (frame, caption and menu bar
// included; the frame is measured once the window system reports it, and is
// 0 without a window manager); where that would run past the available area
// of the screen, moved just enough to fit (KeepInside). Controls sit at fixed
// places in the client area below the menu bar and never move when the
// window is resized. Every control uses a plain sans-serif face, 13 pixels
// high; the edit fields a narrow one, so that the results fit them.
//
// Screen readers hear each field by the caption of the label before it
// (Edit3: "Fluß in Jy", the blanks that only space the caption dropped), and
// that label is exposed as the field's label; RadioButton2 as "Signalanstieg
// in dB vorgegeben", RadioButton1 as "TSYS in K vorgegeben"; Label12 and
// Label13 by their value, described as "Gewinn in dB" and "Öffnungswinkel
// -3 dB"; StringGrid1 as "Strahlenfluss", described by its current cell.
//
// Closing the window by any means but "&Quit" saves nothing; closing it ends
// the program (the info dialog does not keep it running).

#include <QMainWindow>
#include <QSize>
#include <memory>
#include <string>

#include "app/ports.h"
#include "app/program.h"

class QMargins;

namespace vantiro::ui {

class QtFormFields;
class StringGrid;
class TAboutBox2;
class WindowFocusReporter;

class TForm1 : public QMainWindow, private MainWindowView {
  Q_OBJECT

 public:
  // The window, hidden, attached to `program` (which must outlive it) until
  // it is destroyed.
  explicit TForm1(Program& program, QWidget* parent = nullptr);
  ~TForm1() override;

  // The info dialog, whose focus the activation rule tells from others.
  void SetInfoDialog(TAboutBox2* dialog);

 protected:
  bool event(QEvent* event) override;
  // QEvent::LocaleChange of the application: the program takes the new
  // regional decimal separator.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // MainWindowView.
  void SetCaption(const std::string& caption) override;
  void ShowTable(bool shown) override;
  void SetOuterWidth(int width) override;
  void CloseWindow() override;
  void Activate() override;

  void MakeControls();
  void BindMenu();
  QMargins FrameMargins() const;
  void SetOuterSize(QSize outer);
  void FollowFrame();

  Program& program_;
  StringGrid* StringGrid1 = nullptr;
  std::unique_ptr<QtFormFields> fields_;
  std::unique_ptr<WindowFocusReporter> focus_;

  // The outer size last asked for, and the frame and client size it was
  // computed with: when the window system reports another frame while the
  // client size is still the one set, the outer size is asked for again.
  QSize outerSize_;
  QSize clientSizeSet_;
  int frameLeftRight_ = 0;
  int frameTopBottom_ = 0;
};

}  // namespace vantiro::ui
