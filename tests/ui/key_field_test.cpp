// SPDX-License-Identifier: GPL-3.0-or-later
// KeyField: keys go to the action first, then to the field; the typing
// limit holds for the user's edits only.

#include "ui/key_field.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include "app/failure_report.h"
#include "calc/exceptions.h"
#include "tests/app/typing_limit_cases.h"
#include "tests/ui/ui_test_support.h"
#include "ui/failure_box.h"

namespace vantiro::ui {
namespace {

// Sends keys to a KeyField through its window and checks who gets them and what text remains. The
// action installed in SetUp sees a key before the field does, logs it in keys_ together with the
// text at that moment in textsSeen_, and returns an outcome that decides whether the field still
// handles the key. A failing action ends in a box that watcher_ records. The later fixtures reuse
// all this with a typing limit of 10, for single keys and for pasted text.
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new testing::ApplicationEnvironment);

class KeyFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    // The window owns the field as its parent, so the plain pointer is never deleted here.
    field_ = new KeyField(window_.get());
    field_->setGeometry(10, 10, 73, 24);
    // As the program runs a key action: a failure is shown, and the key is
    // consumed.
    field_->SetKeyAction([this](char key) {
      const bool ran = RunReportingFailures(
          [&] {
            // Logged before the possible throw, so a key whose action fails is in keys_ too.
            keys_.push_back(key);
            textsSeen_.push_back(field_->text().toStdString());
            if (key == failOn_) throw EConvertError::NotAFloat(field_->text().toStdString());
          },
          failures_);
      return ran ? OutcomeOfKey(key) : FieldKeyOutcome::Consume;
    });
    window_->show();
    window_->activateWindow();
    // Keys sent to the window reach the field only when it has the focus, so the window has to be
    // active first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window_.get(); }));
    field_->setFocus();
  }

  // Through the window, as the window system delivers keys.
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(window_->windowHandle(), key, mods);
  }
  void Type(const char* text) {
    // One click per byte, so the text must be plain ASCII.
    for (const char* p = text; *p != '\0'; ++p) QTest::keyClick(window_->windowHandle(), *p);
  }

  testing::FailureBoxWatcher watcher_;
  QtFailureBox failures_;
  std::unique_ptr<QWidget> window_;
  KeyField* field_ = nullptr;
  std::string keys_;
  std::vector<std::string> textsSeen_;
  // Type() stops at '\0' and never sends it, so by default no typed key fails.
  char failOn_ = '\0';
};

TEST_F(KeyFieldTest, ActionGetsEachCharacterBeforeTheFieldInsertsIt) {
  Type("12");
  EXPECT_EQ(keys_, "12");
  // The action saw an empty field at '1' and "1" at '2', so it runs before the insertion.
  EXPECT_EQ(textsSeen_, (std::vector<std::string>{"", "1"}));
  EXPECT_EQ(field_->text(), QStringLiteral("12"));
}

TEST_F(KeyFieldTest, KeysHandedAsWindows1252Characters) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    std::string handed;
  };
  const Case cases[] = {
      {"Return", Qt::Key_Return, {}, "\r"},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r"},
      {"Backspace", Qt::Key_Backspace, {}, "\b"},
      {"Escape", Qt::Key_Escape, {}, "\x1b"},
      {"Tab moves the focus", Qt::Key_Tab, {}, ""},
      {"Delete has no character", Qt::Key_Delete, {}, ""},
      {"arrow", Qt::Key_Left, {}, ""},
      {"Alt+x is a menu key", Qt::Key_X, Qt::AltModifier, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keys_.clear();
    // The Tab case may take the focus away, so each case sets it again.
    field_->setFocus();
    Key(c.key, c.mods);
    EXPECT_EQ(keys_, c.handed);
  }
  // Characters as an input method or keyboard layout delivers them: ü € →.
  keys_.clear();
  for (const char* utf8 : {"\xC3\xBC", "\xE2\x82\xAC", "\xE2\x86\x92"}) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(utf8));
    QApplication::sendEvent(field_, &press);
  }
  // The first two have Windows-1252 bytes, \xFC and \x80; the arrow has none and arrives as '?'.
  EXPECT_EQ(keys_, "\xFC\x80?");
}

TEST_F(KeyFieldTest, EnterIsNeverInsertedAndTheKeyGoesNoFurther) {
  field_->setText(QStringLiteral("5"));
  Key(Qt::Key_Return);
  EXPECT_EQ(keys_, "\r");
  EXPECT_EQ(field_->text(), QStringLiteral("5"));
}

TEST_F(KeyFieldTest, ReadOnlyFieldHandsKeysButRefusesThem) {
  field_->setReadOnly(true);
  field_->setText(QStringLiteral(" "));
  // The action gets the key although the field will not insert it.
  Type("7");
  Key(Qt::Key_Return);
  EXPECT_EQ(keys_, "7\r");
  EXPECT_EQ(field_->text(), QStringLiteral(" "));
}

TEST_F(KeyFieldTest, FailedActionIsShownAndConsumesItsKey) {
  failOn_ = 'x';
  Type("1x2");
  ASSERT_EQ(watcher_.Seen().size(), 1u);
  // The message quotes '1' because the field did not yet contain the 'x' when the action failed.
  // The 'x' is then dropped, and the '2' after it is accepted as usual.
  EXPECT_EQ(watcher_.Seen()[0].text,
            QString::fromUtf8("'1' ist kein g\xC3\xBCltiger Gleitkommawert."));
  EXPECT_EQ(field_->text(), QStringLiteral("12"));
  EXPECT_EQ(keys_, "1x2");
}

TEST_F(KeyFieldTest, FieldWithoutActionStillEdits) {
  field_->SetKeyAction(nullptr);
  Type("34");
  Key(Qt::Key_Return);
  EXPECT_EQ(field_->text(), QStringLiteral("34"));
  EXPECT_TRUE(keys_.empty());
}

class TypingLimitTest : public KeyFieldTest {
 protected:
  void SetUp() override {
    KeyFieldTest::SetUp();
    field_->SetTypingLimit(10);
  }
};

TEST_F(TypingLimitTest, TypingStopsAtTenCharacters) {
  field_->clear();
  Type("123456789012");
  EXPECT_EQ(field_->text(), QStringLiteral("1234567890"));
  EXPECT_EQ(keys_, "123456789012");  // refused keys still reach the action
  // With a selection the typed character replaces it.
  field_->setSelection(3, 2);
  Type("x");
  // The selection covers "45", so 10 - 2 + 1 = 9 characters remain and the limit does not
  // interfere.
  EXPECT_EQ(field_->text(), QStringLiteral("123x67890"));
}

TEST_F(TypingLimitTest, TextSetByTheProgramIsShownWholeAndCanBeShortened) {
  // 14 characters, above the limit of 10: setText is not cut, further typing is refused, and
  // Backspace still works and leaves 13.
  field_->setText(QStringLiteral("123456.7890123"));
  EXPECT_EQ(field_->text(), QStringLiteral("123456.7890123"));
  Type("4");
  EXPECT_EQ(field_->text(), QStringLiteral("123456.7890123"));
  Key(Qt::Key_Backspace);
  EXPECT_EQ(field_->text(), QStringLiteral("123456.789012"));
  // Replacing 3 of 13 characters by one still leaves more than 10: refused.
  field_->setSelection(0, 3);
  Type("9");
  EXPECT_EQ(field_->text(), QStringLiteral("123456.789012"));
  field_->selectAll();
  Type("5");
  // Replacing the whole text leaves 0 + 1 characters, so this key is accepted.
  EXPECT_EQ(field_->text(), QStringLiteral("5"));
}

class TypingLimitPaste : public TypingLimitTest,
                         public ::testing::WithParamInterface<vantiro::testing::PasteCase> {};

TEST_P(TypingLimitPaste, IsCutToWhatFits) {
  const vantiro::testing::PasteCase& c = GetParam();
  // The shared cases are worked out for this limit; with another one their expected texts would
  // not apply.
  ASSERT_EQ(field_->TypingLimit(), static_cast<int>(vantiro::testing::kEdit1TypingLimit));
  const auto qt = [](const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  };
  QApplication::clipboard()->setText(qt(c.pasted));
  field_->setText(qt(c.before));
  // Has to follow setText, which moves the cursor to the end.
  field_->setCursorPosition(static_cast<int>(c.caret));
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field_->text(), qt(c.after));
  EXPECT_EQ(field_->cursorPosition(), static_cast<int>(c.caretAfter));
}

// The names become part of the test names, so they must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(TypingLimit, TypingLimitPaste,
                         ::testing::ValuesIn(vantiro::testing::kPasteCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantiro::ui
