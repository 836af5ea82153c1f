// SPDX-License-Identifier: GPL-3.0-or-later
// ReportFailure, Dispatch and the application's last net for failures that
// escape event handling, on the offscreen platform.

#include "ui/failure_report.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTest>
#include <QWidget>
#include <stdexcept>
#include <string>

#include "calc/exceptions.h"
#include "fluxtable/errors.h"
#include "tests/ui/ui_test_support.h"
#include "ui/cp1252.h"

namespace vantiro::ui {
namespace {

// Takes a failure from its message to the box on screen. FailureText completes the message,
// ReportFailure shows it, and Dispatch runs an action, reports what it throws and returns whether
// it ran to its end. Exceptions that leave an event handler without Dispatch must end in the same
// kind of box. Except for the plain text cases, the tests read the result from watcher_, which
// records each box and can run a callback while it is open.
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new testing::ApplicationEnvironment);

// The last byte decides: above 46 a full stop is added, otherwise the message stays as it is, and
// an empty one stays empty. "E/A-Fehler 104" ends in '4', which is 52, and gets one. The
// comparison has to be unsigned: as a signed char \xFC would be -4 and the full stop would be
// missing.
TEST(FailureTextTest, FullStopOnlyAfterBytesAboveTheFullStop) {
  struct Case {
    std::string message;
    std::string shown;
  };
  const Case cases[] = {
      {"Datei nicht gefunden", "Datei nicht gefunden."},
      {"E/A-Fehler 104", "E/A-Fehler 104."},  // a digit
      {"Der Index der Liste \xFC"
       "berschreitet das Maximum (-1)",
       "Der Index der Liste \xFC"
       "berschreitet das Maximum (-1)"},  // ')' is 41
      {"Fertig.", "Fertig."},             // '.' itself is 46
      {"a/", "a/."},                      // '/' is 47
      {"a-", "a-"},                       // '-' is 45
      {"a!", "a!"},                       // '!' is 33
      {"a ", "a "},
      {"a\n", "a\n"},
      {"Gleitkomma\xFC", "Gleitkomma\xFC."},  // 252: compared unsigned
      {"\x80", "\x80."},                      // the euro sign, 128
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(FailureText(c.message), c.shown);
  }
}

class ReportFailureTest : public ::testing::Test {
 protected:
  testing::FailureBoxWatcher watcher_;
};

TEST_F(ReportFailureTest, BoxIsCaptionedVantiroWithStopIconOneOkAndAppModal) {
  // Handed over without a full stop; the box is expected to show the text with one, since 'f' lies
  // above '.'.
  ReportFailure(
      "Gleitkomma\xFC"
      "berlauf");
  ASSERT_EQ(watcher_.Seen().size(), 1u);
  const testing::SeenBox& box = watcher_.Seen()[0];
  EXPECT_EQ(box.title, QStringLiteral("Vantiro"));
  EXPECT_EQ(box.text, QString::fromUtf8("Gleitkomma\xC3\xBC"
                                        "berlauf."));
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.modality, Qt::ApplicationModal);
  EXPECT_EQ(box.buttonCount, 1);
  EXPECT_EQ(box.objectName, QStringLiteral("FailureBox"));
}

TEST_F(ReportFailureTest, EmptyMessageGivesBoxWithoutText) {
  ReportFailure("");
  ASSERT_EQ(watcher_.Seen().size(), 1u);
  // The box still opens, and no lone full stop appears in it.
  EXPECT_EQ(watcher_.Seen()[0].text, QString());
}

TEST_F(ReportFailureTest, TextIsShownPlainNotAsMarkup) {
  ReportFailure("'<b>1</b>' ist kein g\xFCltiger Gleitkommawert");
  ASSERT_EQ(watcher_.Seen().size(), 1u);
  EXPECT_EQ(watcher_.Seen()[0].text,
            QString::fromUtf8("'<b>1</b>' ist kein g\xC3\xBCltiger Gleitkommawert."));
}

TEST_F(ReportFailureTest, ActiveWindowIsActiveAgainAfterTheBox) {
  QWidget window;
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
  // Set only by the callback, so a box that never opened fails the test as well.
  bool windowWasBlocked = false;
  watcher_.whileOpen = [&](QMessageBox&) {
    windowWasBlocked = !window.isEnabled() || QApplication::activeModalWidget() != nullptr;
  };
  ReportFailure("x");
  EXPECT_TRUE(windowWasBlocked);
  // Activation returns through the event loop and may come after ReportFailure has ended.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
}

TEST_F(ReportFailureTest, MouseGrabEndsBeforeTheBox) {
  QWidget window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.grabMouse();
  ASSERT_EQ(QWidget::mouseGrabber(), &window);
  // Preset to the window, so that null can only come from the callback, which looks while the box
  // is open.
  QWidget* grabberWhileOpen = &window;
  watcher_.whileOpen = [&](QMessageBox&) { grabberWhileOpen = QWidget::mouseGrabber(); };
  ReportFailure("x");
  EXPECT_EQ(grabberWhileOpen, nullptr);
}

TEST_F(ReportFailureTest, DispatchShowsEachKindOfFailureAndReportsIt) {
  struct Case {
    const char* name;
    std::function<void()> action;
    // The value expected from Dispatch; the text after it is compared only when this is false.
    bool ran;
    QString shown;
  };
  // Runs from the program's own exception types through a general std::exception to a thrown int,
  // which carries no message and so gets a fixed text. The list fault ends in ')' and is the one
  // shown without a full stop.
  const Case cases[] = {
      {"no failure", [] {}, true, {}},
      {"conversion error", [] { throw EConvertError::NotAFloat("12 MHz"); }, false,
       QString::fromUtf8("'12 MHz' ist kein g\xC3\xBCltiger Gleitkommawert.")},
      {"arithmetic fault", [] { throw EZeroDivide(); }, false,
       QStringLiteral("Gleitkommadivision durch Null.")},
      {"file fault", [] { throw EInOutError(104); }, false, QStringLiteral("E/A-Fehler 104.")},
      {"list fault", [] { throw EListError(-1); }, false,
       QString::fromUtf8("Der Index der Liste \xC3\xBC"
                         "berschreitet das Maximum (-1)")},
      {"other std::exception", [] { throw std::runtime_error("kaputt"); }, false,
       QStringLiteral("kaputt.")},
      {"anything else", [] { throw 42; }, false, QStringLiteral("Unbekannter Fehler.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the boxes of earlier cases, so that each case can expect exactly one or none.
    watcher_.Clear();
    EXPECT_EQ(Dispatch(c.action), c.ran);
    if (c.ran) {
      EXPECT_TRUE(watcher_.Seen().empty());
    } else {
      ASSERT_EQ(watcher_.Seen().size(), 1u);
      EXPECT_EQ(watcher_.Seen()[0].text, c.shown);
      EXPECT_EQ(watcher_.Seen()[0].title, QStringLiteral("Vantiro"));
    }
  }
}

TEST_F(ReportFailureTest, DispatchStopsTheActionAtTheFailingStep) {
  int steps = 0;
  // The exception ends the action but undoes nothing: the first increment stays, so the count is 1
  // and not 0 or 2.
  Dispatch([&] {
    ++steps;
    throw EOverflow();
    ++steps;  // never reached
  });
  EXPECT_EQ(steps, 1);
}

// A widget whose event handling raises, as a handler bound without Dispatch would.
class Throwing : public QWidget {
 protected:
  bool event(QEvent* event) override {
    // Limited to the User event, so the widget's ordinary events are handled as usual.
    if (event->type() == QEvent::User) throw EInvalidOp();
    return QWidget::event(event);
  }
};

TEST_F(ReportFailureTest, FailureEscapingAnEventIsShownAndTheProgramGoesOn) {
  Throwing widget;
  QEvent event(QEvent::User);
  // The exception does not come out of sendEvent; it is reported on the way, and the event counts
  // as not handled.
  EXPECT_FALSE(QApplication::sendEvent(&widget, &event));
  ASSERT_EQ(watcher_.Seen().size(), 1u);
  EXPECT_EQ(watcher_.Seen()[0].text, QString::fromUtf8("Ung\xC3\xBCltige Gleitkommaoperation."));

  // Posted events go through the same net.
  QApplication::postEvent(&widget, new QEvent(QEvent::User));
  // Two in all: one box from the event sent directly and one from the posted event, which is
  // delivered only while the event loop runs.
  ASSERT_TRUE(QTest::qWaitFor([&] { return watcher_.Seen().size() == 2; }));
}

}  // namespace
}  // namespace vantiro::ui
