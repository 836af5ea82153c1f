// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

#include "app/failure_report.h"
#include "fluxtable/flux_table_file.h"

namespace vantiro {

Program::Program(FailureBox& failures, EventQueue& events) : failures_(failures), events_(events) {
  InitAntennaState(state_);
}

// An Actions is tied to one set of slots, so the old one goes before fields_ changes and a new one
// is built just for non-null fields. actions_ therefore holds a value exactly while fields_ is not
// null.
void Program::AttachMainWindow(FormFields* fields, MainWindowView* window) {
  actions_.reset();
  fields_ = fields;
  window_ = window;
  if (fields_ != nullptr) actions_.emplace(state_, *fields_, format_);
}

void Program::RegionalSettingsChanged(std::string_view separator) {
  format_ = NumberFormatForSeparator(separator);
}

void Program::AttachInfoDialog(InfoDialogView* dialog) { dialog_ = dialog; }

bool Program::Run(const std::function<void()>& action) {
  return RunReportingFailures(action, failures_);
}

// With no main window the key alone decides. Otherwise the outcome is chosen after the action, so
// a failure gives Consume even for Enter, which would else give Beep.
FieldKeyOutcome Program::KeyPress(Slot slot, char key) {
  if (!actions_) return OutcomeOfKey(key);
  Actions& actions = *actions_;
  const bool ranToItsEnd = Run([&] {
    switch (slot) {
      case Slot::Edit1:
        actions.Edit1KeyPress(key);
        break;
      case Slot::Edit2:
        actions.Edit2KeyPress(key);
        break;
      case Slot::Edit3:
        actions.Edit3KeyPress(key);
        break;
      case Slot::Edit5:
        actions.Edit5KeyPress(key);
        break;
      case Slot::Edit6:
        actions.Edit6KeyPress(key);
        break;
      default:  // Edit4, Edit7 and the labels have no key action
        break;
    }
  });
  return ranToItsEnd ? OutcomeOfKey(key) : FieldKeyOutcome::Consume;
}

void Program::StringGrid1MouseUp(MouseButton /*button*/, KeyModifiers /*shift*/, int x, int y) {
  if (fields_ == nullptr || window_ == nullptr) return;
  Run([&] {
    SelectFluxCell(table_, CellAtPoint(x, y, grid_.Scroll()), *fields_, state_, *window_);
  });
}

void Program::stringGrid1dbClick() {
  if (!actions_) return;
  Run([&] { actions_->stringGrid1dbClick(); });
}

void Program::FocusWindowChanged(ProgramWindow focused) {
  // Recorded even when no activation follows, because OKButtonClick reads it.
  focused_ = focused;
  if (!activation_.FocusWindowChanged(focused)) return;
  // The queue can outlive the program, so the task checks the weak token before it touches this;
  // the token expires when the Program is destroyed.
  events_.Post([this, alive = std::weak_ptr<const bool>(alive_)] {
    if (!alive.expired()) FormActivate();
  });
}

void Program::FormActivate() {
  Run([&] {
    grid_.SetEditingMode(true);
    // An exception other than EInOutError leaves this code standing, so Quit1Click then refuses to
    // save over the file; a load that returns normally clears it.
    failedLoadCode_ = kNotOpenForReading;  // until the file is read whole
    try {
      LoadFluxTable(table_, kFluxTableFileName, lastSeen_);
    } catch (const EInOutError& failure) {
      failedLoadCode_ = failure.ErrorCode();
      grid_.TableChanged();  // show the cells loaded before the fault
      throw;
    } catch (...) {
      grid_.TableChanged();
      throw;
    }
    failedLoadCode_.reset();
    grid_.TableChanged();
  });
}

void Program::Command(design::MenuCommand command) {
  switch (command) {
    case design::MenuCommand::Quit1:
      Quit1Click();
      break;
    case design::MenuCommand::N1:
      N1Click();
      break;
    case design::MenuCommand::Info1:
      Info1Click();
      break;
  }
}

void Program::Quit1Click() {
  if (window_ == nullptr) return;
  Run([&] {
    // The check comes first so that a file missing or unreadable now is reported with its present
    // fault; otherwise the load's code is given. Either throw skips the save and CloseWindow.
    if (failedLoadCode_) {
      CheckFluxTableFile(kFluxTableFileName);
      throw ETableNotSaved(kFluxTableFileName, *failedLoadCode_);
    }
    const std::string kept = SaveFluxTable(table_, kFluxTableFileName, lastSeen_);
    if (!kept.empty()) {
      ReportFailure(OtherVersionKeptText(kFluxTableFileName, kept), failures_);
    }
    window_->CloseWindow();
  });
}

void Program::N1Click() {
  if (window_ == nullptr) return;
  Run([&] {
    // tableShown_ starts true, so the first click hides the table and sets 285, the second shows
    // it and sets 760.
    tableShown_ = !tableShown_;
    window_->ShowTable(tableShown_);
    window_->SetOuterWidth(tableShown_ ? kWidthWithTable : kWidthWithoutTable);
  });
}

void Program::Info1Click() {
  if (dialog_ == nullptr) return;
  Run([&] {
    if (!dialog_->IsShown()) {
      // Placed before Show, so the dialog appears at its final position; the remembered place is
      // empty until OKButtonClick has hidden a shown dialog.
      if (infoDialogPlace_) {
        dialog_->MoveTo(*infoDialogPlace_);
      } else {
        dialog_->Centre();
      }
      dialog_->Show();
    } else if (dialog_->IsMinimised()) {
      dialog_->Restore();
    }
    dialog_->BringToFront();
  });
}

void Program::OKButtonClick() {
  if (dialog_ == nullptr) return;
  Run([&] {
    // When the dialog gives up the focus, the main window takes it.
    const bool handBack = focused_ == ProgramWindow::InfoDialog || focused_ == ProgramWindow::None;
    // Read from a shown dialog alone, so a call on a hidden one keeps the place remembered
    // earlier.
    if (dialog_->IsShown()) infoDialogPlace_ = dialog_->Place();
    dialog_->Hide();
    // handBack was settled before Hide, since hiding can move the focus and so change focused_.
    if (handBack && window_ != nullptr) window_->Activate();
  });
}

void Program::Label6Click() {
  if (dialog_ == nullptr) return;
  Run([&] { dialog_->OpenWebAddress("http://" + dialog_->Label6Caption()); });
}

}  // namespace vantiro
