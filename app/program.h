// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program without a window: the one AntennaState, the FluxTable, the
// recalculation actions, the flux table's control (GridModel) and the rules
// of the main window and the info dialog. A view makes the controls, draws,
// and hands each event to its entry here:
//
//   a key typed in a field                 KeyPress(slot, key): Edit1, Edit2,
//                                          Edit3, Edit5 and Edit6 run their
//                                          Edit<n>KeyPress; Edit4 and Edit7 nothing;
//                                          says what the field does with the key
//   mouse and keys of StringGrid1          Grid(), which raises
//                                          StringGrid1MouseUp and stringGrid1dbClick
//   the focused window changed             FocusWindowChanged, which posts
//                                          FormActivate on an activation
//   menu "&Quit", "&Strahlenfluss", "&Info"  Command: Quit1Click, N1Click, Info1Click
//   OK, Enter or the close box of AboutBox2  OKButtonClick
//   the regional settings changed          RegionalSettingsChanged(separator)
//   a click on AboutBox2's Label6          Label6Click
//
// Nothing else runs anything. Every entry runs its action to its end, or
// hands the failure that ended it to ReportFailure (FailureBox) and returns;
// fields, cells and the AntennaState keep what was written before the fault,
// and the program goes on from there. An entry whose window is not attached
// does nothing.
//
// Example, with "rausch.txt" holding Cas A at 1296 MHz as cell (3, 1), the
// main window attached and the start texts: FocusWindowChanged(Main) posts
// FormActivate, which loads the table; the grid's release over cell (3, 1)
// shows "1740" in Edit3 and the caption "TSYS by Orvel   Cas A QRG 1296";
// its double-click writes Edit2 "   34.9895", Edit4 "   22.0586", Edit1
// "    0.5959", Edit7 "0.2315", Label13 "1.800", Label12 "38.270".

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/activation.h"
#include "app/grid_model.h"
#include "app/ports.h"
#include "app/window_design.h"
#include "calc/actions.h"
#include "calc/antenna_state.h"
#include "calc/form_fields.h"
#include "calc/number_format.h"
#include "fluxtable/errors.h"
#include "fluxtable/file_stamp.h"
#include "fluxtable/flux_table.h"

namespace vantiro {

// What an edit field does with a typed character once its action has run.
enum class FieldKeyOutcome {
  Process,  // as usual: insert it, or refuse it where the field is read-only
  Beep,     // Enter: a single-line field never takes it, it beeps
  Consume,  // the action failed, its failure shown: the key's handling ends
};
// A field's outcome for a key whose action ran to its end, or that has none.
constexpr FieldKeyOutcome OutcomeOfKey(char key) {
  return key == kEnter ? FieldKeyOutcome::Beep : FieldKeyOutcome::Process;
}

class Program final : public GridEvents {
 public:
  // The window's outer widths after N1Click.
  static constexpr int kWidthWithoutTable = 285;
  static constexpr int kWidthWithTable = 760;

  // The AntennaState with its start values (InitAntennaState), every cell of
  // the table empty, no window attached. Failures go to `failures`; work that
  // must wait for the event being handled goes to `events` (a task posted
  // there does nothing once the program is gone). Both must outlive the
  // program.
  Program(FailureBox& failures, EventQueue& events);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The main window's text slots and its other controls; nullptr for both
  // detaches it. They must stay alive while attached.
  void AttachMainWindow(FormFields* fields, MainWindowView* window);
  // The info dialog; nullptr detaches it.
  void AttachInfoDialog(InfoDialogView* dialog);

  // StringGrid1: its view attaches here and hands it its input.
  GridModel& Grid() { return grid_; }
  const GridModel& Grid() const { return grid_; }
  const AntennaState& State() const { return state_; }

  // The decimal separator of the user's regional settings, as Windows-1252
  // text ("" for one that Windows-1252 lacks): the NumberFormat of the beam
  // figures from the next action on (NumberFormatForSeparator: one
  // character, else the point). At start-up before the first window, and
  // whenever the settings change; texts already shown stay.
  void RegionalSettingsChanged(std::string_view separator);
  NumberFormat Format() const { return format_; }

  // Edit<n>KeyPress for the field of `slot` with a typed character (Enter is
  // '\r'), then what the field does with it:
  //   KeyPress(Edit3, '5') -> Process    KeyPress(Edit7, '\r') -> Beep (no action)
  //   KeyPress(Edit1, '\r') with Edit1 "0" -> Consume (EZeroDivide shown)
  FieldKeyOutcome KeyPress(Slot slot, char key);

  // The pick of the cell under (x, y) of the grid's client area; the button
  // and the modifiers are not looked at. A point off the cells fails with
  // "Der Index der Liste überschreitet das Maximum (-1)".
  void StringGrid1MouseUp(MouseButton button, KeyModifiers shift, int x, int y) override;
  // The full recalculation.
  void stringGrid1dbClick() override;

  // The window system reports the window that has the keyboard focus now;
  // when this activates the main window (ActivationRule), FormActivate is
  // posted, to run once the window system has finished the change.
  void FocusWindowChanged(ProgramWindow focused);
  // Editing mode on, then the whole table from "rausch.txt"; the grid shows
  // the cells as far as they were loaded, also when the load fails.
  void FormActivate();
  // A command of the main menu: its Click.
  void Command(design::MenuCommand command);
  // The table to "rausch.txt", then the main window closes; a failed save
  // leaves it open. Never over a file that the last load could not read
  // whole (or before the first load): the table then is not the file's, and
  // Quit fails with ETableNotSaved and the load's code, unless the file is
  // missing or unreadable now, which fails as a save would (2, 3, 5, 222).
  // Once a later activation loads the file, Quit saves again.
  // When the file is no longer what the last load read or the last save
  // wrote (another program edited, replaced or appended to it), its bytes
  // are kept beside it first ("rausch-andere-Fassung-20261218-114830.txt"),
  // the table is saved, and a failure box says where they are
  // (OtherVersionKeptText) before the window closes. A failure to keep them
  // is a failed save: the file unchanged, the window open.
  void Quit1Click();
  // Hides the table and makes the window 285 wide, or shows it and makes the
  // window 760 wide (737 at start); nothing else changes.
  void N1Click();
  // Shows the info dialog in front, active and modeless: centred on its
  // first showing, later where it was when it was hidden; a minimised one is
  // restored, an open one only brought to the front.
  void Info1Click();
  // Hides the info dialog, remembering its place; when it (or no window of
  // the program) had the focus, the main window is activated, which reloads
  // the table.
  void OKButtonClick();
  // Opens "http://" followed by Label6's caption, nothing added after it:
  // Label6 "www.example.org" -> "http://www.example.org".
  void Label6Click();

 private:
  bool Run(const std::function<void()>& action);

  FailureBox& failures_;
  EventQueue& events_;
  // Lives as long as the program: a posted task that finds it gone does nothing.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
  AntennaState state_;
  FluxTable table_;
  GridModel grid_{table_, *this};
  ActivationRule activation_;
  ProgramWindow focused_ = ProgramWindow::None;
  bool tableShown_ = true;
  // Where the info dialog was when last hidden; none before its first showing.
  std::optional<ScreenPoint> infoDialogPlace_;
  NumberFormat format_;
  // The code of the last load when it could not read "rausch.txt" whole;
  // none once a load has read it.
  std::optional<int> failedLoadCode_ = kNotOpenForReading;
  // The file as the last load read it or the last save wrote it.
  FluxTableFileStamp lastSeen_;
  FormFields* fields_ = nullptr;
  MainWindowView* window_ = nullptr;
  InfoDialogView* dialog_ = nullptr;
  std::optional<Actions> actions_;
};

}  // namespace vantiro
