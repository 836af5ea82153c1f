// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt failure box and the application's last net for failures that
// escape event handling, on the offscreen platform. Which text a failure
// shows is the program's (tests/app/failure_report_test.cpp).

#include "ui/failure_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTest>
#include <QWidget>
#include <string>

#include "app/failure_report.h"
#include "calc/exceptions.h"
#include "fluxtable/errors.h"
#include "tests/ui/ui_test_support.h"

namespace vantiro::ui {
namespace {

// Raises failures by three routes and checks the message box the user gets: a direct Show, an
// action run by RunReportingFailures, and an exception leaving a widget's event handler. The
// fixture's watcher_ is there before any box opens, records each one in Seen() and runs whileOpen
// during it. Texts go in as Windows-1252 bytes and are compared as Unicode.
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new testing::ApplicationEnvironment);

class FailureBoxTest : public ::testing::Test {
 protected:
  void Show(const std::string& text) { QtFailureBox().Show("Vantiro", text); }

  testing::FailureBoxWatcher watcher_;
};

TEST_F(FailureBoxTest, BoxIsCaptionedVantiroWithStopIconOneOkAndAppModal) {
  Show(
      "Gleitkomma\xFC"
      "berlauf.");
  // Fatal on a wrong count, because the first element is read next.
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

TEST_F(FailureBoxTest, EmptyMessageGivesBoxWithoutText) {
  Show("");
  ASSERT_EQ(watcher_.Seen().size(), 1u);
  EXPECT_EQ(watcher_.Seen()[0].text, QString());
}

TEST_F(FailureBoxTest, TextIsShownPlainNotAsMarkup) {
  Show("'<b>1</b>' ist kein g\xFCltiger Gleitkommawert.");
  ASSERT_EQ(watcher_.Seen().size(), 1u);
  EXPECT_EQ(watcher_.Seen()[0].text,
            QString::fromUtf8("'<b>1</b>' ist kein g\xC3\xBCltiger Gleitkommawert."));
}

TEST_F(FailureBoxTest, ActiveWindowIsActiveAgainAfterTheBox) {
  QWidget window;
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
  // Starts as false, so the test also fails if the callback never ran. A disabled window or an
  // active modal widget counts as blocked.
  bool windowWasBlocked = false;
  watcher_.whileOpen = [&](QMessageBox&) {
    windowWasBlocked = !window.isEnabled() || QApplication::activeModalWidget() != nullptr;
  };
  Show("x");
  EXPECT_TRUE(windowWasBlocked);
  // The window becomes active again through the event loop, hence the wait.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
}

TEST_F(FailureBoxTest, MouseGrabEndsBeforeTheBox) {
  QWidget window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.grabMouse();
  ASSERT_EQ(QWidget::mouseGrabber(), &window);
  // Starts as the window itself, so a null pointer afterwards shows both that the callback ran and
  // that the grab had ended by then.
  QWidget* grabberWhileOpen = &window;
  watcher_.whileOpen = [&](QMessageBox&) { grabberWhileOpen = QWidget::mouseGrabber(); };
  Show("x");
  EXPECT_EQ(grabberWhileOpen, nullptr);
}

// A failed action reaches the box with the program's caption and text.
TEST_F(FailureBoxTest, FailureOfAnActionIsShownInTheBox) {
  QtFailureBox box;
  // True means that the action ran to its end, and no box appears; the failing action below gives
  // false and exactly one box.
  EXPECT_TRUE(RunReportingFailures([] {}, box));
  EXPECT_TRUE(watcher_.Seen().empty());
  EXPECT_FALSE(RunReportingFailures([] { throw EListError(-1); }, box));
  ASSERT_EQ(watcher_.Seen().size(), 1u);
  EXPECT_EQ(watcher_.Seen()[0].title, QStringLiteral("Vantiro"));
  EXPECT_EQ(watcher_.Seen()[0].text, QString::fromUtf8("Der Index der Liste \xC3\xBC"
                                                       "berschreitet das Maximum (-1)"));
}

// A widget whose event handling raises, as a handler that reports nothing would.
class Throwing : public QWidget {
 protected:
  bool event(QEvent* event) override {
    // Only the User event raises; the others, such as those for showing or destroying the widget,
    // keep their normal handling.
    if (event->type() == QEvent::User) throw EInvalidOp();
    return QWidget::event(event);
  }
};

TEST_F(FailureBoxTest, FailureEscapingAnEventIsShownAndTheProgramGoesOn) {
  Throwing widget;
  QEvent event(QEvent::User);
  // Returning false instead of throwing shows that the exception was caught on the way and the
  // event counted as not handled.
  EXPECT_FALSE(QApplication::sendEvent(&widget, &event));
  ASSERT_EQ(watcher_.Seen().size(), 1u);
  EXPECT_EQ(watcher_.Seen()[0].text, QString::fromUtf8("Ung\xC3\xBCltige Gleitkommaoperation."));

  // Posted events go through the same net.
  QApplication::postEvent(&widget, new QEvent(QEvent::User));
  // The second box is the posted event's. Qt takes ownership of a posted event, so that one is on
  // the heap, unlike the one sent above.
  ASSERT_TRUE(QTest::qWaitFor([&] { return watcher_.Seen().size() == 2; }));
}

}  // namespace
}  // namespace vantiro::ui
