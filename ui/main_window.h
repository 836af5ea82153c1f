// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Form1: the program's one working window. A column of labelled number
// fields on the left, the flux table StringGrid1 on the right, the menu bar
// MainMenu1 with "&Quit", "&Strahlenfluss" and "&Info" across the top.
//
// The window provides the FormFields over its controls and binds each user
// event to one handler; every binding runs its handler through Dispatch, so a
// failure ends the handler, is shown by ReportFailure and the window goes on:
//   a key typed in Edit1, Edit2, Edit3, Edit5, Edit6  Edit<n>KeyPress(key),
//                                                     before the field's own
//                                                     processing (see KeyField)
//   a double-click on StringGrid1                     stringGrid1dbClick
//   a mouse button released over StringGrid1          StringGrid1MouseUp
//   the main window activated (ActivationTracker)     FormActivate
//   menu "&Quit", "&Strahlenfluss", "&Info"           Quit1Click, N1Click, Info1Click
// Nothing else runs anything: Edit4 and Edit7 have no key action; text
// changes, label clicks, radio clicks and resizing run nothing.
//
// Geometry: at 234,135 on the screen, 737 x 331 outside (frame, caption and
// menu bar included; the frame is measured once the window system reports
// it, and is 0 without a window manager). Controls sit at fixed places in the
// client area below the menu bar and never move when the window is resized.
// Every control uses a plain sans-serif face, 13 pixels high.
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
#include <QPointer>
#include <QSize>
#include <memory>
#include <string>

#include "app/grid_geometry.h"
#include "calc/actions.h"
#include "calc/antenna_state.h"
#include "fluxtable/cell_pick.h"
#include "fluxtable/flux_table.h"
#include "ui/activation_tracker.h"
#include "ui/qt_form_fields.h"

class QAction;
class QMargins;
class QRadioButton;

namespace vantiro::ui {

class KeyField;
class PlainLabel;
class StringGrid;
class TAboutBox2;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // The window, hidden, over the one AntennaState of the run (which must
  // outlive it). The flux table starts empty; the first activation loads it.
  explicit TForm1(AntennaState& state, QWidget* parent = nullptr);
  ~TForm1() override;

  // The info dialog Info1Click shows; the focus coming back from it to this
  // window runs FormActivate. Set once at start-up, after both windows exist.
  void SetInfoDialog(TAboutBox2* dialog);

  FluxTable& Table() { return table_; }

  // The handlers. They raise their failures; the bindings catch them.
  void Edit1KeyPress(char key);
  void Edit2KeyPress(char key);
  void Edit3KeyPress(char key);
  void Edit5KeyPress(char key);
  void Edit6KeyPress(char key);
  void stringGrid1dbClick();
  // Picks the cell under (x, y) of the grid's client area; button and
  // modifiers are not looked at. Raises EListError off the cells.
  void StringGrid1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  // Editing mode on, then the whole table from "rausch.txt"; the grid shows
  // the cells as far as they were loaded, also when the load fails.
  void FormActivate();
  // The table to "rausch.txt", then close; a failed save leaves the window open.
  void Quit1Click();
  // Hides the table and makes the window 285 wide outside, or shows it and
  // makes the window 760 wide; left, top and height stay.
  void N1Click();
  // Shows the info dialog in front, active and modeless.
  void Info1Click();

  static constexpr int kLeft = 234;
  static constexpr int kTop = 135;
  static constexpr int kStartWidth = 737;
  static constexpr int kHeight = 331;
  static constexpr int kWidthWithoutTable = 285;
  static constexpr int kWidthWithTable = 760;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Caption : public CaptionSink {
   public:
    explicit Caption(QWidget* window) : window_(window) {}
    void SetCaption(const std::string& caption) override;

   private:
    QWidget* window_;
  };

  void MakeControls();
  void BindEvents();
  QMargins FrameMargins() const;
  void SetOuterSize(QSize outer);
  void FollowFrame();

  AntennaState& state_;
  FluxTable table_;
  Caption caption_{this};

  KeyField* Edit1 = nullptr;
  KeyField* Edit2 = nullptr;
  KeyField* Edit3 = nullptr;
  KeyField* Edit4 = nullptr;
  KeyField* Edit5 = nullptr;
  KeyField* Edit6 = nullptr;
  KeyField* Edit7 = nullptr;
  PlainLabel* Label1 = nullptr;
  PlainLabel* Label6 = nullptr;
  PlainLabel* Label12 = nullptr;
  PlainLabel* Label13 = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  StringGrid* StringGrid1 = nullptr;
  QAction* Quit1 = nullptr;
  QAction* N1 = nullptr;
  QAction* Info1 = nullptr;
  QPointer<TAboutBox2> AboutBox2;

  std::unique_ptr<QtFormFields> fields_;
  std::unique_ptr<Actions> actions_;
  std::unique_ptr<ActivationTracker> activation_;

  // The outer size last asked for, and the frame and client size it was
  // computed with: when the window system reports another frame while the
  // client size is still the one set, the outer size is asked for again.
  QSize outerSize_;
  QSize clientSizeSet_;
  int frameLeftRight_ = 0;
  int frameTopBottom_ = 0;
};

}  // namespace vantiro::ui
