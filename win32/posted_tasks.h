// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's event queue over the thread's message queue: each posted
// task is a message to a message-only window of its own, run when the
// message loop gets to it, after the message being handled. Tasks still
// queued when the window goes are dropped.

#include <windows.h>

#include <deque>
#include <functional>

#include "app/ports.h"
#include "win32/window.h"

namespace vantiro::win32 {

class PostedTasks final : public Window, public EventQueue {
 public:
  explicit PostedTasks(FailureBox& failures);
  void Post(std::function<void()> task) override;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  std::deque<std::function<void()>> tasks_;
};

}  // namespace vantiro::win32
