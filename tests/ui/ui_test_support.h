// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the GUI tests: the application object, made once for the whole
// test program, a watcher that answers failure boxes, and a scratch working
// folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/application.h"

namespace vantiro::ui::testing {

// A new empty folder, the process's working folder while this lives.
class ScratchWorkingFolder {
 public:
  ScratchWorkingFolder() : previous_(QDir::currentPath()) {
    EXPECT_TRUE(dir_.isValid());
    QDir::setCurrent(dir_.path());
  }
  ~ScratchWorkingFolder() { QDir::setCurrent(previous_); }
  ScratchWorkingFolder(const ScratchWorkingFolder&) = delete;
  ScratchWorkingFolder& operator=(const ScratchWorkingFolder&) = delete;

  QString Path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  QString previous_;
};

// The program's own application object, so that its event net is in place.
class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "vantiro_ui_test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<Application>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<Application> app_;
};

struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  Qt::WindowModality modality;
  int buttonCount;
  QString objectName;
};

// While alive, closes every message box that becomes the active modal
// widget by clicking its OK button, and records what it showed.
class FailureBoxWatcher {
 public:
  FailureBoxWatcher() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    timer_.start();
  }

  const std::vector<SeenBox>& Seen() const { return seen_; }
  void Clear() { seen_.clear(); }

  // Runs before a box is answered, with the box open (e.g. to look at the
  // windows' state while it is up).
  std::function<void(QMessageBox&)> whileOpen;

 private:
  void Answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    seen_.push_back({box->windowTitle(), box->text(), box->icon(), box->windowModality(),
                     static_cast<int>(box->buttons().size()), box->objectName()});
    if (whileOpen) whileOpen(*box);
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
      ok->click();
    } else {
      box->reject();
    }
  }

  QTimer timer_;
  std::vector<SeenBox> seen_;
};

}  // namespace vantiro::ui::testing
