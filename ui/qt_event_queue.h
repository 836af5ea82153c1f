// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's event queue over Qt's: a posted task runs from the event
// loop after the event being handled, as a queued call. Tasks still queued
// when the queue goes are dropped.

#include <QObject>
#include <functional>

#include "app/ports.h"

namespace vantiro::ui {

class QtEventQueue final : public QObject, public EventQueue {
  Q_OBJECT

 public:
  void Post(std::function<void()> task) override;
};

}  // namespace vantiro::ui
