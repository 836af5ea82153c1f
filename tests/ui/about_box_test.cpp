// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_box.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include "app/program.h"
#include "tests/ui/ui_test_support.h"
#include "ui/failure_box.h"
#include "ui/qt_event_queue.h"

namespace vantiro::ui {
namespace {

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new testing::ApplicationEnvironment);

// Takes the place of the web browser: records every address handed to it.
class BrowserStandIn : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> opened;

 public slots:
  // Qt calls this by the name given to setUrlHandler, so it has to stay a slot taking one QUrl. A
  // rename here alone would still compile, but addresses would no longer arrive.
  void Open(const QUrl& url) { opened.push_back(url); }
};

class AboutBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Handlers are kept per scheme for the whole process. Without both, a click in a test could
    // start a real browser.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser_, "Open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser_, "Open");
    main_window_.setWindowTitle(QStringLiteral("main"));
    main_window_.resize(300, 200);
    main_window_.show();
    dialog_ = std::make_unique<TAboutBox2>(program_);
  }
  void TearDown() override {
    // The dialog goes while program_, which it was built on, still exists. The handlers are
    // withdrawn next because they are process-wide, while browser_ ends with the fixture.
    dialog_.reset();
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  }

  // Searches all descendants of the dialog and matches both object name and type; gives null when
  // either differs, so tests check the pointer before relying on it.
  template <typename T>
  T* Control(const char* name) {
    return dialog_->findChild<T*>(QString::fromLatin1(name));
  }

  // Info1Click, then waits until the window system has shown and activated it.
  // A hidden dialog first hands the activation to the stand-in main window,
  // as a desktop's window manager does; the offscreen platform does not.
  void ShowAndWait() {
    // Skipped when the dialog is already open, as after an Esc case. A failed ASSERT leaves only
    // this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    if (!dialog_->isVisible()) {
      main_window_.activateWindow();
      ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main_window_; }));
    }
    program_.Info1Click();
    // Exposed does not yet mean active; focus checks need the second wait as well.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog_.get(); }));
  }

  BrowserStandIn browser_;
  QWidget main_window_;
  QtFailureBox failures_;
  QtEventQueue events_;
  // Declared after failures_ and events_, which it is constructed with; members are destroyed in
  // reverse order, so it also goes before them.
  Program program_{failures_, events_};
  std::unique_ptr<TAboutBox2> dialog_;
};

TEST_F(AboutBoxTest, IsAFixedModelessDialogMadeHidden) {
  EXPECT_EQ(dialog_->objectName(), "AboutBox2");
  EXPECT_EQ(dialog_->windowTitle(), "Infos");
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_FALSE(dialog_->isModal());
  EXPECT_EQ(dialog_->size(), QSize(388, 258));
  // Equal minimum and maximum sizes are what rule out resizing.
  EXPECT_EQ(dialog_->minimumSize(), QSize(388, 258));
  EXPECT_EQ(dialog_->maximumSize(), QSize(388, 258));
  const Qt::WindowFlags flags = dialog_->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
}

// (The labels are sized to their texts when the dialog is first shown.)
TEST_F(AboutBoxTest, LabelsSitOnThePanelWithTheirFontsAndTexts) {
  ASSERT_NO_FATAL_FAILURE(ShowAndWait());
  auto* panel = Control<QFrame>("Panel1");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->geometry(), QRect(8, 8, 369, 209));
  EXPECT_EQ(panel->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(panel->frameShadow(), QFrame::Sunken);

  struct Case {
    const char* name;
    int left, top, height, pixel_size;
    bool bold;
    const char* text;
    bool text_is_prefix;  // followed by the build's own data
  };
  // Width has no column because it depends on the text and font; it is checked against the font
  // metrics in the loop.
  const Case cases[] = {
      {"ProductName", 168, 16, 13, 11, true, "Kestrano", false},
      {"Version", 168, 40, 13, 11, true, "Version 1.40   20.1.2002", false},
      {"Label7", 168, 64, 13, 11, true, "", true},
      {"Label4", 168, 80, 16, 13, false, "", true},
      {"Label5", 168, 96, 16, 13, false, "E-Mail: ", true},
      {"Label8", 8, 128, 16, 13, false, "Homepage:", false},
      {"Label6", 96, 128, 16, 13, true, "", true},
      {"Label1", 8, 144, 16, 13, false, "Berechnungen nach Formeln ", false},
      {"Label2", 8, 160, 16, 13, false, "aus einem Vortrag von ", true},
      {"Label3", 8, 176, 16, 13, false, "und Hilfe von ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* label = Control<QLabel>(c.name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parentWidget(), panel);
    // Counted from the panel's corner, not the dialog's, since the panel is the parent.
    EXPECT_EQ(label->pos(), QPoint(c.left, c.top));
    EXPECT_EQ(label->height(), c.height);
    EXPECT_EQ(label->font().pixelSize(), c.pixel_size);
    EXPECT_EQ(label->font().bold(), c.bold);
    const QString text = label->text();
    if (c.text_is_prefix) {
      EXPECT_TRUE(text.startsWith(QString::fromLatin1(c.text))) << text.toStdString();
      // A bare prefix is not enough: "E-Mail: " has 8 characters, so that label needs at least 9.
      EXPECT_GT(text.size(), qsizetype(qstrlen(c.text))) << "the build's data are missing";
    } else {
      EXPECT_EQ(text, QString::fromLatin1(c.text));
    }
    // Sized to its text: all of it shows, inside the panel's bevels.
    EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(text.trimmed()));
    // QRect::right() is the last column covered. The panel's columns run from 0 to 368, so a label
    // may reach 366, which leaves two columns free.
    EXPECT_LE(label->geometry().right(), panel->width() - 3);
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
  }
}

TEST_F(AboutBoxTest, PhotoFillsItsBoxAndOkButtonHasItsPlace) {
  auto* photo = Control<QLabel>("ProgramIcon");
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->parentWidget()->objectName(), "Panel1");
  EXPECT_EQ(photo->geometry(), QRect(8, 8, 153, 121));
  // Has to come before ShowAndWait, as the first showing fills the pixmap.
  EXPECT_TRUE(photo->pixmap().isNull()) << "decoded at start-up, not when first shown";
  ASSERT_NO_FATAL_FAILURE(ShowAndWait());
  EXPECT_EQ(photo->pixmap().size(), QSize(307, 230));
  // The pixmap keeps its full size and is scaled on drawing: 307 to 153 is about 0.498 across, 230
  // to 121 about 0.526 down.
  EXPECT_TRUE(photo->hasScaledContents());  // stretched, proportions not kept

  auto* ok = Control<QPushButton>("OKButton");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->parentWidget(), dialog_.get());
  EXPECT_EQ(ok->geometry(), QRect(151, 226, 77, 27));
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_FALSE(ok->icon().isNull());
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(ok->font().pixelSize(), 11);
  EXPECT_TRUE(ok->font().bold());
}

TEST_F(AboutBoxTest, OkButtonIsTheOnlyTabStopAndHasTheFocus) {
  ASSERT_NO_FATAL_FAILURE(ShowAndWait());
  auto* ok = Control<QPushButton>("OKButton");
  EXPECT_EQ(QApplication::focusWidget(), ok);
  for (QWidget* widget : dialog_->findChildren<QWidget*>()) {
    if (widget != ok) {
      // Tests the bit, not the whole value, so StrongFocus and WheelFocus, which include it, are
      // caught too.
      EXPECT_FALSE(widget->focusPolicy() & Qt::TabFocus) << widget->objectName().toStdString();
    }
  }
  // With no other tab stop, Tab has to come back to the button.
  QTest::keyClick(ok, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ok);
}

TEST_F(AboutBoxTest, EscLeavesItOpenEnterAndSpaceHideIt) {
  struct Case {
    const char* name;
    const char* target;  // where the key arrives
    Qt::Key key;
    bool stays_visible;
  };
  const Case cases[] = {
      {"Esc on the button", "OKButton", Qt::Key_Escape, true},
      {"Esc on the panel", "Panel1", Qt::Key_Escape, true},
      {"Return on the button", "OKButton", Qt::Key_Return, false},
      {"keypad Enter on the button", "OKButton", Qt::Key_Enter, false},
      {"Return elsewhere in the dialog", "Panel1", Qt::Key_Return, false},
      {"Space on the button", "OKButton", Qt::Key_Space, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one dialog, and some leave it hidden and others open, so each starts by
    // bringing it back to the active state.
    ASSERT_NO_FATAL_FAILURE(ShowAndWait());
    QWidget* target = Control<QWidget>(c.target);
    ASSERT_NE(target, nullptr);
    // The key goes straight to the target, whether or not it has the focus. One that the panel
    // does not accept travels on to its parents.
    QTest::keyClick(target, c.key);
    EXPECT_EQ(dialog_->isVisible(), c.stays_visible);
  }
}

TEST_F(AboutBoxTest, CloseBoxHidesWithoutDestroyingOrQuitting) {
  ASSERT_NO_FATAL_FAILURE(ShowAndWait());
  // Turns null if the label is destroyed, so it reveals a dialog torn down by closing.
  QPointer<QLabel> label = Control<QLabel>("Label1");
  main_window_.hide();  // the dialog is the last window open
  QSignalSpy last_window_closed(qApp, &QGuiApplication::lastWindowClosed);
  // Closing counts as closing the last window only inside the event loop.
  QTimer::singleShot(0, dialog_.get(), [&] {
    dialog_->windowHandle()->close();  // what the close box and Alt+F4 do
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(7); });
  });
  // 7 shows that the timer's exit ended the loop; an ordinary quit would return 0.
  EXPECT_EQ(QApplication::exec(), 7);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_FALSE(label.isNull());
  EXPECT_EQ(last_window_closed.count(), 0);

  // ShowAndWait activates the main window when the dialog is hidden, so it must be visible again.
  main_window_.show();
  ASSERT_NO_FATAL_FAILURE(ShowAndWait());
  EXPECT_EQ(label->text(), "Berechnungen nach Formeln ");
}

TEST_F(AboutBoxTest, FirstShowingIsCentredLaterOnesWhereItWasLeft) {
  ASSERT_NO_FATAL_FAILURE(ShowAndWait());
  const QPoint screen_centre = dialog_->screen()->geometry().center();
  const QPoint centre = dialog_->frameGeometry().center();
  // Centres are whole pixels, so rounding may put one axis off by one, but not both.
  EXPECT_LE((centre - screen_centre).manhattanLength(), 1)
      << centre.x() << "," << centre.y() << " vs " << screen_centre.x() << "," << screen_centre.y();

  const QPoint moved = dialog_->pos() + QPoint(57, -41);
  dialog_->move(moved);
  program_.OKButtonClick();
  ASSERT_FALSE(dialog_->isVisible());
  ASSERT_NO_FATAL_FAILURE(ShowAndWait());
  EXPECT_EQ(dialog_->pos(), moved);

  // A third showing: the position must hold beyond the first reopening.
  program_.OKButtonClick();
  ASSERT_NO_FATAL_FAILURE(ShowAndWait());
  EXPECT_EQ(dialog_->pos(), moved);
}

TEST_F(AboutBoxTest, InfoWhileOpenBehindTheMainWindowRaisesTheOneDialog) {
  ASSERT_NO_FATAL_FAILURE(ShowAndWait());
  // Takes the activation away from the dialog; otherwise the wait after Info1Click would be
  // satisfied at once and prove nothing.
  main_window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main_window_; }));

  program_.Info1Click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog_.get(); }));
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), Control<QPushButton>("OKButton"));
  int dialogs = 0;
  // Hidden top-level widgets are listed too, so a second dialog would be counted even if it never
  // appeared.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (qobject_cast<TAboutBox2*>(window) != nullptr) ++dialogs;
  }
  EXPECT_EQ(dialogs, 1);
}

TEST_F(AboutBoxTest, LinkOpensHttpAndItsCaptionExactly) {
  auto* link = Control<QLabel>("Label6");
  ASSERT_NE(link, nullptr);
  EXPECT_FALSE(link->text().contains(QStringLiteral("://")));
  EXPECT_TRUE(link->font().underline());
  EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
  EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);

  ASSERT_NO_FATAL_FAILURE(ShowAndWait());
  QTest::mouseClick(link, Qt::LeftButton);
  // Read without waiting: the address must have been handed over by the time mouseClick returns.
  // The ASSERT guards the index below.
  ASSERT_EQ(browser_.opened.size(), 1u);
  EXPECT_EQ(browser_.opened[0].toString(), "http://" + link->text());
  EXPECT_TRUE(dialog_->isVisible());

  // The address follows the caption as it is now; no slash or path is added.
  link->setText(QStringLiteral("radio.example.org"));
  QTest::mouseClick(link, Qt::LeftButton);
  ASSERT_EQ(browser_.opened.size(), 2u);
  EXPECT_EQ(browser_.opened[1].toString(), "http://radio.example.org");
}

TEST_F(AboutBoxTest, OnlyALeftClickOnTheLinkOpensIt) {
  ASSERT_NO_FATAL_FAILURE(ShowAndWait());
  auto* link = Control<QLabel>("Label6");
  ASSERT_NE(link, nullptr);
  QTest::mouseClick(link, Qt::RightButton);
  // Pressed on the link but released above and to the left of it, as the point is relative to the
  // label.
  QTest::mousePress(link, Qt::LeftButton);
  QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-10, -10));  // let go outside
  QTest::mouseClick(Control<QLabel>("Label8"), Qt::LeftButton);
  // One check covers all three attempts, since any of them would have left an entry.
  EXPECT_TRUE(browser_.opened.empty());
}

}  // namespace
}  // namespace vantiro::ui

#include "about_box_test.moc"
