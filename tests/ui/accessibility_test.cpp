// SPDX-License-Identifier: GPL-3.0-or-later
// What Form1 tells a screen reader, read through Qt's accessibility
// interface as an assistive technology reads it: the names of the fields,
// radio buttons and table, the descriptions of the value labels, and the
// table's description of its current cell.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "app/program.h"
#include "fluxtable/flux_table.h"
#include "tests/app/reference_calculator.h"
#include "tests/ui/ui_test_support.h"
#include "ui/failure_box.h"
#include "ui/main_window.h"
#include "ui/plain_label.h"
#include "ui/qt_event_queue.h"
#include "ui/string_grid.h"

namespace vantiro::ui {
namespace {

// Builds the form on a table file written for the test and compares what Qt's accessibility
// interface says about its controls with expected texts. SetUp writes the file, makes the Program
// and then the form on top of it, and waits until the table is loaded; the tests then send keys
// and clicks through the form's window and ask again. Form and program share one table: the tests
// take cell texts and rectangles from program_->Grid() and the spoken description from grid_.
// Names to be compared are UTF-8, whereas the source names in the table file are Windows-1252
// bytes.
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new testing::ApplicationEnvironment);

// The start of "rausch.txt", Windows-1252; the other cells are empty.
const std::array<std::array<const char*, 6>, 4> kTable = {{
    {"Fluss in Jy", "144", "432", "1296", "2320", "10368"},
    {"Cas A", "7500", "3600", "1600", "1000", "350"},
    {"Cyg A", "10500", "4300", "1700", "1000", "200"},
    {"S\xFC"
     "dquelle",
     "1400", "550", "220", "140", "39.5"},
}};

// A missing interface is recorded with EXPECT, since ASSERT cannot be used in a function that
// returns a value. Qt keeps ownership of the interface, so callers must not delete it.
QAccessibleInterface* Accessible(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  EXPECT_NE(iface, nullptr) << object->objectName().toStdString();
  return iface;
}

std::string Said(QObject* object, QAccessible::Text what) {
  QAccessibleInterface* iface = Accessible(object);
  return iface == nullptr ? "<none>" : iface->text(what).toStdString();
}

// The relative name is resolved against the current directory. Truncate lets a second call replace
// the whole table, which the reload step further down needs.
void WriteTableFile(std::span<const std::array<const char*, 6>> rows) {
  const std::string bytes = vantiro::testing::TableFileBytes(rows);
  QFile file(QStringLiteral("rausch.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
            static_cast<qint64>(bytes.size()));
}

class AccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteTableFile(kTable);

    program_ = std::make_unique<Program>(failures_, events_);
    form_ = std::make_unique<TForm1>(*program_);
    form_->show();
    form_->activateWindow();
    // Activation arrives through the event loop, so it has to be waited for. The table counts as
    // loaded once its top left cell reads "Fluss in Jy"; a timeout here keeps the test body from
    // running.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      return QApplication::activeWindow() == form_.get() &&
             program_->Grid().CellText({0, 0}) == kTable[0][0];
    }));
    grid_ = form_->findChild<StringGrid*>(QStringLiteral("StringGrid1"));
    ASSERT_NE(grid_, nullptr);
  }

  void TearDown() override {
    // No test of this fixture may cause a failure box, whatever else it checks.
    EXPECT_TRUE(watcher_.Seen().empty());
    // The form was built on a reference to the program and so has to go first.
    form_.reset();
    program_.reset();
  }

  QWidget* Child(const char* name) const {
    QWidget* widget = form_->findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // Null as long as the grid's viewport holds no line edit, so it is asked for only after F2 has
  // opened the editor.
  QLineEdit* Editor() const { return grid_->viewport()->findChild<QLineEdit*>(); }
  // Keys sent to the window reach whichever widget has the focus, so the tests also cover the way
  // from grid to editor.
  QWindow* Handle() const { return form_->windowHandle(); }

  // Members are destroyed in reverse order: the failure box and event queue handed to the program
  // outlive it, and the folder goes last.
  testing::ScratchWorkingFolder folder_;
  testing::FailureBoxWatcher watcher_;
  QtFailureBox failures_;
  QtEventQueue events_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<TForm1> form_;
  StringGrid* grid_ = nullptr;
};

TEST_F(AccessibilityTest, FieldsAreNamedByTheirLabelsWithoutSpacingBlanks) {
  struct Case {
    const char* field;
    const char* label;
    const char* name;  // UTF-8
  };
  const Case cases[] = {
      {"Edit6", "Label7", "Antennendurchmesser"},
      {"Edit2", "Label3",
       "Antennenfl\xC3\xA4"
       "che m\xC2\xB2"},
      {"Edit3", "Label4", "Flu\xC3\x9F in Jy"},  // two blanks on screen
      {"Edit4", "Label5", "Antennentemperatur TA"},
      {"Edit1", "Label2", "Signalanstieg in dB"},
      {"Edit5", "Label8", "TSYS in K"},
      {"Edit7", "Label9", "QRG in Meter"},
  };
  // A widget outside the table of cases holds the focus, so a click on a label that passed the
  // focus to its field would show up as a changed focus widget.
  QWidget* elsewhere = Child("RadioButton1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    QWidget* field = Child(c.field);
    auto* label = qobject_cast<QLabel*>(Child(c.label));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(Said(field, QAccessible::Name), c.name);
    EXPECT_EQ(Accessible(field)->role(), QAccessible::EditableText);
    // The label is exposed as the field's label ...
    const auto relations = Accessible(field)->relations(QAccessible::Label);
    // Exactly one relation, which also makes the access to the first element below valid.
    ASSERT_EQ(relations.size(), 1);
    EXPECT_EQ(relations[0].first->object(), label);
    // ... and a click on it still moves no focus.
    elsewhere->setFocus();
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), elsewhere);
  }
}

TEST_F(AccessibilityTest, RadioButtonsAreNamedByTheQuantityTheyMakeGiven) {
  const std::pair<const char*, const char*> cases[] = {
      {"RadioButton2", "Signalanstieg in dB vorgegeben"},
      {"RadioButton1", "TSYS in K vorgegeben"},
  };
  for (const auto& [button, name] : cases) {
    SCOPED_TRACE(button);
    EXPECT_EQ(Said(Child(button), QAccessible::Name), name);
    EXPECT_EQ(Accessible(Child(button))->role(), QAccessible::RadioButton);
    // The buttons have no caption of their own, so the name checked above cannot come from their
    // visible text.
    EXPECT_TRUE(qobject_cast<QRadioButton*>(Child(button))->text().isEmpty());
  }
}

TEST_F(AccessibilityTest, ValueLabelsSayTheirNumberAndWhatItIs) {
  const std::pair<const char*, const char*> cases[] = {
      {"Label12", "Gewinn in dB"},
      {"Label13",
       "\xC3\x96"
       "ffnungswinkel -3 dB"},  // without the trailing blank
  };
  for (const auto& [name, description] : cases) {
    SCOPED_TRACE(name);
    auto* label = qobject_cast<PlainLabel*>(Child(name));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(Said(label, QAccessible::Description), description);
    EXPECT_EQ(Accessible(label)->role(), QAccessible::StaticText);
    label->SetCaption(QStringLiteral("38.21"));  // as a calculation writes it
    // The number is the name and its meaning the description, so a new caption has to change the
    // name.
    EXPECT_EQ(Said(label, QAccessible::Name), "38.21");
  }
}

TEST_F(AccessibilityTest, GridIsNamedAfterItsMenuCommandAndKeepsItsHint) {
  EXPECT_EQ(Said(grid_, QAccessible::Name), "Strahlenfluss");
  EXPECT_EQ(grid_->toolTip(), QStringLiteral("dbclick for calculate"));
}

// The steps build on each other: each starts from the cell and editor state the one before left,
// so their order cannot be changed freely.
TEST_F(AccessibilityTest, GridDescriptionFollowsTheCurrentCellAndItsText) {
  struct Step {
    const char* name;
    std::function<void()> act;
    const char* description;  // UTF-8
  };
  // Returns an action for later instead of pressing the key now; the key is captured by value
  // because the action outlives this call.
  const auto key = [this](Qt::Key k) { return [this, k] { QTest::keyClick(Handle(), k); }; };
  const Step steps[] = {
      {"right", key(Qt::Key_Right), "Cas A, 144 MHz: 7500"},
      {"down", key(Qt::Key_Down), "Cyg A, 144 MHz: 10500"},
      {"a Windows-1252 source name", key(Qt::Key_Down),
       "S\xC3\xBC"
       "dquelle, 144 MHz: 1400"},
      {"end of the row", key(Qt::Key_End),
       "S\xC3\xBC"
       "dquelle, 10368 MHz: 39.5"},
      {"a text typed into the cell",
       [this, key] {
         // The trailing call presses F2 at once. The text typed next replaces the old 39.5, and
         // its "%1" must come through literally although QString::arg would take it for a place
         // marker.
         key(Qt::Key_F2)();
         QTest::keyClicks(Editor(), QStringLiteral("40%1"));
       },
       "S\xC3\xBC"
       "dquelle, 10368 MHz: 40%1"},
      {"the table loaded anew",
       [this] {
         // Row 3, column 5 is the current cell, so the description must change from the typed 40%1
         // to the file's 41 while the position stays the same.
         std::array<std::array<const char*, 6>, 4> changed = kTable;
         changed[3][5] = "41";
         WriteTableFile(changed);
         program_->FormActivate();
       },
       "S\xC3\xBC"
       "dquelle, 10368 MHz: 41"},
      {"shift+tab out of the open editor",
       [this] { QTest::keyClick(Handle(), Qt::Key_Tab, Qt::ShiftModifier); },
       "S\xC3\xBC"
       "dquelle, 2320 MHz: 140"},
      {"mouse",
       [this] {
         // The rectangle is relative to the viewport, but the click goes to the window, hence the
         // mapping to the form. Cell {2, 2} is Cyg A at 432 MHz, with the text 4300.
         const PixelRect r = program_->Grid().CellRect({2, 2});
         const QPoint centre(r.left + r.width / 2, r.top + r.height / 2);
         QTest::mouseClick(Handle(), Qt::LeftButton, {},
                           grid_->viewport()->mapTo(form_.get(), centre));
       },
       "Cyg A, 432 MHz: 4300"},
      {"back to the source-name column", key(Qt::Key_Home), "Cyg A"},
  };
  grid_->setFocus(Qt::OtherFocusReason);
  // In the source-name column the description is the name alone; frequency and value are added
  // further right, as in "Cas A, 144 MHz: 7500" after one step.
  EXPECT_EQ(Said(grid_, QAccessible::Description), "Cas A") << "the loaded table's current cell";
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    EXPECT_EQ(Said(grid_, QAccessible::Description), s.description);
  }
}

TEST_F(AccessibilityTest, OpenEditorCarriesTheGridsName) {
  grid_->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(Handle(), Qt::Key_F2);
  ASSERT_TRUE(program_->Grid().EditorOpen());
  EXPECT_EQ(QApplication::focusWidget(), Editor());
  // The editor is a widget of its own that takes the focus, so it needs the grid's name; the
  // cell's text is its value.
  EXPECT_EQ(Said(Editor(), QAccessible::Name), "Strahlenfluss");
  EXPECT_EQ(Said(Editor(), QAccessible::Value), "Cas A");
}

TEST_F(AccessibilityTest, NoControlThatTakesTheFocusIsUnnamed) {
  // The closed state has to come first, as the second round opens the editor on the same form and
  // leaves it open.
  for (bool editorOpen : {false, true}) {
    SCOPED_TRACE(editorOpen ? "editor open" : "editor closed");
    if (editorOpen) {
      grid_->setFocus(Qt::OtherFocusReason);
      QTest::keyClick(Handle(), Qt::Key_F2);
      ASSERT_TRUE(program_->Grid().EditorOpen());
    }
    // Counted so that the test cannot pass merely because the filter below skipped the controls.
    int focusable = 0;
    for (QWidget* widget : form_->findChildren<QWidget*>()) {
      if (!widget->isVisible() || !widget->isEnabled() || widget->focusPolicy() == Qt::NoFocus) {
        continue;
      }
      SCOPED_TRACE(widget->objectName().toStdString() + " " + widget->metaObject()->className());
      ++focusable;
      EXPECT_FALSE(QString::fromStdString(Said(widget, QAccessible::Name)).trimmed().isEmpty());
    }
    // Seven fields, two radio buttons, the grid and the open editor.
    EXPECT_EQ(focusable, editorOpen ? 11 : 10);
  }
}

}  // namespace
}  // namespace vantiro::ui
