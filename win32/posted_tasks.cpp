// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/posted_tasks.h"

#include <utility>

namespace vantiro::win32 {
namespace {

// Runs posted functions later on the window's thread, in the order posted. Post queues the
// function and sends one kRunTask message after it; each such message makes HandleMessage run one
// function from the front.
constexpr wchar_t kPostedTasksClass[] = L"VantiroPostedTasks";
constexpr UINT kRunTask = WM_APP + 1;

}  // namespace

PostedTasks::PostedTasks(FailureBox& failures) : Window(failures) {
  RegisterClassOnce(kPostedTasksClass, 0, nullptr);
  Create(0, kPostedTasksClass, L"", 0, {0, 0, 0, 0}, HWND_MESSAGE, nullptr);
}

void PostedTasks::Post(std::function<void()> task) {
  tasks_.push_back(std::move(task));
  PostMessageW(Handle(), kRunTask, 0, 0);
}

LRESULT PostedTasks::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRunTask) return Default(message, wParam, lParam);
  if (!tasks_.empty()) {
    // Taken off the queue before it runs, so a task that posts others or runs a message loop of
    // its own does not meet itself again.
    const std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    task();
  }
  return 0;
}

}  // namespace vantiro::win32
