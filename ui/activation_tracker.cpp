// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/activation_tracker.h"

#include <QGuiApplication>
#include <QWindow>

namespace vantiro::ui {

// Turns Qt's focus changes into Activated by remembering in mainHadFocusLast_ whether the main
// window was the last program window focused.
ActivationTracker::ActivationTracker(QWidget* mainWindow) : mainWindow_(mainWindow) {
  connection_ = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                        &ActivationTracker::FocusWindowChanged);
}

ActivationTracker::~ActivationTracker() { disconnect(connection_); }

void ActivationTracker::AddProgramWindow(QWidget* window) { otherWindows_.emplace_back(window); }

bool ActivationTracker::IsProgramWindow(const QWindow* focused) const {
  for (const QPointer<QWidget>& window : otherWindows_) {
    // A window without a native handle gives null, which cannot match because the caller has
    // already turned away a null focus.
    if (window != nullptr && window->windowHandle() == focused) return true;
  }
  return false;
}

void ActivationTracker::FocusWindowChanged(QWindow* focused) {
  // Leaves the flag as it was, so main, none, main emits nothing.
  if (focused == nullptr || mainWindow_ == nullptr) return;
  if (mainWindow_->windowHandle() == focused) {
    // Set before emitting, so a focus change during the signal cannot emit it twice.
    if (!mainHadFocusLast_) {
      mainHadFocusLast_ = true;
      emit Activated();
    }
  } else if (IsProgramWindow(focused)) {
    mainHadFocusLast_ = false;
  }
}

}  // namespace vantiro::ui
