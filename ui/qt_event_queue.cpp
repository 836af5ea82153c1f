// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_event_queue.h"

#include <utility>

namespace vantiro::ui {

// Hands each task to Qt as a queued call bound to this object, so Post returns before the task
// runs.
void QtEventQueue::Post(std::function<void()> task) {
  QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

}  // namespace vantiro::ui
