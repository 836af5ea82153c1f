// SPDX-License-Identifier: GPL-3.0-or-later
// The whole Qt program as its entry runs it (QtWindowSystem and RunProgram),
// each run in a process of its own with a scripted user: where its window
// opens on scaled screens, and that every way of ending it exits with code
// 0 and nothing on stderr from the sanitizers (which end the process with
// another code at their first report, a leak at exit included).

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QObject>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/start_up.h"
#include "tests/ui/ui_test_support.h"
#include "ui/qt_window_system.h"

namespace vantiro::ui {
namespace {

// One step of the user: once `ready` holds, `act`.
struct Step {
  const char* what;
  std::function<bool()> ready;
  std::function<void()> act;
};

// Works through the steps while the message loop runs, looking every 10 ms;
// ends the process with code 2 when a step has waited 10 seconds.
class ScriptedUser : public QObject {
 public:
  explicit ScriptedUser(std::vector<Step> steps) : steps_(std::move(steps)) {
    connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
    timer_.start(10);
    waiting_.start();
  }

 private:
  void Look() {
    if (next_ >= steps_.size()) return;
    if (steps_[next_].ready()) {
      // Acted on once this look has ended, so that a box the act opens
      // (with its own event loop) does not stop the looking.
      QTimer::singleShot(0, this, steps_[next_++].act);
      waiting_.restart();
    } else if (waiting_.hasExpired(10000)) {
      std::fprintf(stderr, "the program did not get to: %s\n", steps_[next_].what);
      std::_Exit(2);
    }
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  QTimer timer_;
  QElapsedTimer waiting_;
};

// Runs the program as its entry does, with the user's steps, and ends the
// process with its exit code once everything is torn down.
[[noreturn]] void RunProgramWith(std::vector<Step> steps) {
  const int code = [&] {
    int argc = 1;
    char name[] = "vantiro";
    char* argv[] = {name, nullptr};
    QtWindowSystem windows(argc, argv);
    ScriptedUser user(std::move(steps));
    return RunProgram(windows);
  }();
  std::exit(code);
}

QWidget* Window(const char* name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QLatin1String(name)) return widget;
  }
  return nullptr;
}

bool Active(const char* name) {
  return Window(name) != nullptr && QApplication::activeWindow() == Window(name);
}

// The user's steps.
Step WaitFor(const char* window) {
  return {window, [window] { return Active(window); }, [] {}};
}
Step Keys(const char* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  return {window, [window] { return Active(window); },
          [window, key, modifiers] {
            QTest::keyClick(Window(window)->windowHandle(), key, modifiers);
          }};
}
// The close box, Alt+F4 or the window menu's close entry: the window system
// asks the window to close.
Step CloseBox(const char* window) {
  return {window, [window] { return Window(window) != nullptr && Window(window)->isVisible(); },
          [window] { Window(window)->windowHandle()->close(); }};
}
Step AnswerFailureBox() {
  return {"a failure box", [] { return Active("FailureBox"); },
          [] {
            QWidget* box = QApplication::activeWindow();
            std::fprintf(
                stderr, "failure box: %s\n",
                qPrintable(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text()));
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
          }};
}

// Says what a run of the program printed on stderr about a fault: nothing.
class NoSanitizerReport : public ::testing::MatcherInterface<const std::string&> {
 public:
  bool MatchAndExplain(const std::string& output, ::testing::MatchResultListener*) const override {
    for (const char* mark : {"Sanitizer", "runtime error", "did not get to"}) {
      if (output.find(mark) != std::string::npos) return false;
    }
    return true;
  }
  void DescribeTo(std::ostream* os) const override { *os << "reports no fault"; }
};

std::string ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
}

// A table that loads whole but that a save writes differently: its last
// line has no line end, which the save adds.
const QString kUnsavedTable =
    QStringLiteral(VANTIRO_FIXTURES) + QStringLiteral("/fluxtable/flux_no_final_line_end.txt");

TEST(ProgramRunTest, EveryWayOfEndingExitsWithCodeZeroAndNoReport) {
  struct Case {
    const char* name;
    bool withTable;
    std::vector<Step> steps;
    bool saved;
  };
  const Case cases[] = {
      {"Quit", true, {Keys("Form1", Qt::Key_Q, Qt::AltModifier)}, true},
      {"the close box", true, {WaitFor("Form1"), CloseBox("Form1")}, false},
      {"Info, OK, then Quit",
       true,
       {Keys("Form1", Qt::Key_I, Qt::AltModifier), Keys("AboutBox2", Qt::Key_Return),
        Keys("Form1", Qt::Key_Q, Qt::AltModifier)},
       true},
      {"Info, its close box, then the main window's",
       true,
       {Keys("Form1", Qt::Key_I, Qt::AltModifier), CloseBox("AboutBox2"), WaitFor("Form1"),
        CloseBox("Form1")},
       false},
      {"the main window's close box with the info dialog open",
       true,
       {Keys("Form1", Qt::Key_I, Qt::AltModifier), WaitFor("AboutBox2"), CloseBox("Form1")},
       false},
      {"a failure box, then the close box",
       false,
       {AnswerFailureBox(), WaitFor("Form1"), CloseBox("Form1")},
       false},
      {"a failure box, then Quit",
       false,
       {AnswerFailureBox(), Keys("Form1", Qt::Key_Q, Qt::AltModifier), AnswerFailureBox(),
        CloseBox("Form1")},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScratchWorkingFolder folder;
    const QString table = folder.Path() + QStringLiteral("/rausch.txt");
    if (c.withTable) {
      ASSERT_TRUE(QFile::copy(kUnsavedTable, table));
    }
    EXPECT_EXIT(RunProgramWith(c.steps), ::testing::ExitedWithCode(0),
                ::testing::MakeMatcher(new NoSanitizerReport));
    const std::string unsaved = ReadFile(kUnsavedTable);
    if (!c.withTable) {
      EXPECT_EQ(ReadFile(table), "<missing>");
    } else if (c.saved) {
      EXPECT_EQ(ReadFile(table), unsaved + "\r\n");
    } else {
      EXPECT_EQ(ReadFile(table), unsaved);
    }
  }
}

// An environment variable set for the life of the object, then as before.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), before_(qgetenv(name)) {
    qputenv(name, value);
  }
  ~ScopedVariable() {
    if (had_) {
      qputenv(name_, before_);
    } else {
      qunsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  bool had_;
  QByteArray before_;
};

// The window opens at 234,135 where it fits the screen and moves just enough
// where it does not, in the scaled screen's logical pixels.
TEST(ProgramRunTest, WindowOpensInsideScaledScreens) {
  struct Case {
    const char* screen;
    const char* scale;
    const char* placed;
  };
  const Case cases[] = {
      {"1920x1080", "1", "placed at 234,135 737x331 on 0,0 1920x1080"},
      {"1920x1080", "2", "placed at 223,135 737x331 on 0,0 960x540"},
      {"1280x1024", "1.5", "placed at 116,135 737x331 on 0,0 853x683"},
      {"1280x1024", "2", "placed at 0,135 737x331 on 0,0 640x512"},
  };
  const Step report = {"Form1", [] { return Active("Form1"); },
                       [] {
                         const QWidget* form = Window("Form1");
                         const QRect frame = form->frameGeometry();
                         const QRect screen = form->screen()->availableGeometry();
                         std::fprintf(stderr, "placed at %d,%d %dx%d on %d,%d %dx%d\n", frame.x(),
                                      frame.y(), frame.width(), frame.height(), screen.x(),
                                      screen.y(), screen.width(), screen.height());
                       }};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " at " + c.scale);
    testing::ScratchWorkingFolder folder;
    ASSERT_TRUE(QFile::copy(kUnsavedTable, folder.Path() + QStringLiteral("/rausch.txt")));
    const QString size = QString::fromLatin1(c.screen);
    const QString config = folder.Path() + QStringLiteral("/screen.json");
    QFile json(config);
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(
        QStringLiteral(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": %1,)"
                       R"( "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
            .arg(size.section(QLatin1Char('x'), 0, 0), size.section(QLatin1Char('x'), 1, 1))
            .toLatin1());
    json.close();
    const ScopedVariable platform("QT_QPA_PLATFORM",
                                  "offscreen:configfile=" + config.toLocal8Bit());
    const ScopedVariable scale("QT_SCALE_FACTOR", c.scale);
    EXPECT_EXIT(RunProgramWith({report, CloseBox("Form1")}), ::testing::ExitedWithCode(0),
                c.placed);
  }
}

}  // namespace
}  // namespace vantiro::ui
