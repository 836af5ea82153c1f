// SPDX-License-Identifier: GPL-3.0-or-later
// Form1 on the offscreen platform: its controls, their places, texts and
// fonts, and the paths by which each widget event reaches its entry of the
// Program through Qt: keys, the mouse on the table, the focus coming back to
// the window, the menu, closing. Results are compared with the same actions
// run on MemoryFormFields, so the window is tested for forwarding; what the
// entries do is tested headless (tests/app/program_test.cpp).

#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/failure_report.h"
#include "app/program.h"
#include "app/window_design.h"
#include "calc/actions.h"
#include "calc/antenna_state.h"
#include "calc/exceptions.h"
#include "calc/form_fields.h"
#include "calc/number_format.h"
#include "calc/number_text.h"
#include "fluxtable/cell_pick.h"
#include "fluxtable/flux_table.h"
#include "fluxtable/flux_table_file.h"
#include "fluxtable/flux_table_format.h"
#include "tests/app/bound_field_cases.h"
#include "tests/app/reference_calculator.h"
#include "tests/app/tab_order_cases.h"
#include "tests/app/written_result_cases.h"
#include "tests/ui/ui_test_support.h"
#include "ui/about_box.h"
#include "ui/cp1252.h"
#include "ui/failure_box.h"
#include "ui/key_field.h"
#include "ui/plain_label.h"
#include "ui/qt_event_queue.h"
#include "ui/qt_form_fields.h"
#include "ui/string_grid.h"

namespace vantiro::ui {
namespace {

using namespace vantiro::literals;

// Runs the tests against a window that the fixture builds afresh, over a "rausch.txt" it has just
// written into the working folder. Input goes in as Qt events or menu triggers, and the results
// are read back from the controls, the Program's grid and state, the failure boxes seen and the
// file on disk. Where figures are compared, the same steps run on a Reference and both sides must
// match. This registration happens before main; GoogleTest owns the environment and sets it up
// before the first test, so the widgets of the fixture can rely on it.
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new testing::ApplicationEnvironment);

// The table of the tests' "rausch.txt".
constexpr const auto& kTable = vantiro::testing::kTestTable;

std::string TableFileBytes() { return vantiro::testing::TableFileBytes(kTable); }

// A file that cannot be opened reads as "<missing>", so a comparison fails with a readable text
// and a lost file is not taken for an empty one.
std::string ReadFile(const char* name) {
  QFile file(QString::fromLatin1(name));
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll().toStdString();
}

// Returns void because the ASSERT macros need it; a failed ASSERT leaves this function only, and
// the caller goes on. The file is opened without text mode, so the line ends reach the disk byte
// for byte.
void WriteFile(const char* name, const std::string& bytes) {
  QFile file(QString::fromLatin1(name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
            static_cast<qint64>(bytes.size()));
}

using vantiro::testing::Reference;
using vantiro::testing::Texts;
using vantiro::testing::TextsOf;

// The fixture owns the Program, the main window and the info dialog. SetUp has already started
// them with the table file; a test that needs another start calls Start again, which tears the old
// set down first.
class MainWindowTest : public ::testing::Test {
 public:  // the case tables below drive the fixture through lambdas
  void SetUp() override { Start(); }
  void TearDown() override { Stop(); }

  // Start-up as the program does it, with or without "rausch.txt".
  void Start(bool withFile = true) {
    // nullopt means no file at all, which is a different start from an empty file.
    StartWith(withFile ? std::optional(TableFileBytes()) : std::nullopt);
  }
  // The file must be in place before show(), because the activation of the window loads the table.
  // Returns once the outcome of that load can be seen.
  void StartWith(const std::optional<std::string>& file) {
    // Makes a second start within one test begin without the old window; on the first call the
    // pointers are null and nothing happens.
    Stop();
    if (file) {
      WriteFile("rausch.txt", *file);
    } else {
      QFile::remove(QStringLiteral("rausch.txt"));
    }
    // The text before the first carriage return is what cell {0, 0} shows once the table is
    // loaded. Without a carriage return, find gives npos and the whole text is taken.
    const std::string heading = file ? file->substr(0, file->find('\r')) : "";
    // Boxes of an earlier start must not count, since tests that call Start in a loop expect
    // exactly one box, or none, per round.
    watcher_.Clear();
    program_ = std::make_unique<Program>(failures_, events_);
    form_ = std::make_unique<TForm1>(*program_);
    about_ = std::make_unique<TAboutBox2>(*program_);
    form_->SetInfoDialog(about_.get());
    form_->show();
    form_->activateWindow();
    // An active window is not enough, as the load may still be pending. With a file the wait ends
    // when the heading has reached the grid; without one it ends when the failure box has been
    // seen.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      return QApplication::activeWindow() == form_.get() &&
             (file ? Cell({0, 0}) == heading : !watcher_.Seen().empty());
    }));
    grid_ = form_->findChild<StringGrid*>(QStringLiteral("StringGrid1"));
    ASSERT_NE(grid_, nullptr);
  }

  // The window goes first, since it was given the dialog, and the Program last, since both windows
  // were built on it. StartWith looks up grid_ again for the next window.
  void Stop() {
    form_.reset();
    about_.reset();
    program_.reset();
  }

  // Reads the Program's table and not the widget. A position is {column, row}: {0, 1} is "Cas A"
  // and {1, 1} its "7500".
  std::string Cell(CellPosition cell) const { return program_->Grid().CellText(cell); }
  // "rausch.txt" changed on disk after the table was loaded: a reload shows
  // "Vela" for Cas A, and a save writes "Cas A" back.
  static void ChangeTheFile() {
    std::string bytes = TableFileBytes();
    // Replaces the first "Cas A", five bytes, with four. The name must be in the test table:
    // replace throws when find returns npos.
    bytes.replace(bytes.find("Cas A"), 5, "Vela");
    WriteFile("rausch.txt", bytes);
  }
  // The window's slots as their controls bear them.
  QtFormFields WindowFields() const {
    // Builds the same kind of adapter that connects the actions to the controls, so a test can
    // read and write slots in Windows-1252 as an action does.
    SlotControls controls;
    for (std::size_t i = 0; i < kSlotCount; ++i) {
      const std::string_view name = SlotName(static_cast<Slot>(i));
      const QString objectName =
          QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
      // Both lookups use the same name but different types; the one whose type does not fit gives
      // null, which marks the slot as a field or as a label.
      controls[i] = {form_->findChild<KeyField*>(objectName),
                     form_->findChild<PlainLabel*>(objectName)};
    }
    return QtFormFields(controls, Radio("RadioButton2"));
  }

  // This lookup and the three below find a control by its object name and type, and give null when
  // there is none.
  QLineEdit* Edit(const char* name) const {
    return form_->findChild<QLineEdit*>(QString::fromLatin1(name));
  }
  QLabel* Label(const char* name) const {
    return form_->findChild<QLabel*>(QString::fromLatin1(name));
  }
  QAction* MenuEntry(const char* name) const {
    return form_->findChild<QAction*>(QString::fromLatin1(name));
  }
  QRadioButton* Radio(const char* name) const {
    return form_->findChild<QRadioButton*>(QString::fromLatin1(name));
  }

  Texts WindowTexts() const { return TextsOf(WindowFields()); }

  // Converted to Windows-1252 because the Reference holds its caption in those bytes.
  std::string Caption() const { return ToCp1252(form_->windowTitle()); }

  // Compares the texts of the slots, the caption and the antenna state together, so a result that
  // is shown but not stored, or the reverse, also fails.
  void ExpectSameAs(const Reference& ref) const {
    ref.ExpectReached(WindowTexts(), Caption(), program_->State());
  }

  // Events sent to the window handle pass through Qt's own dispatch, which finds the target by
  // focus or position. An event sent straight to a widget would skip that step. The handle exists
  // once the window has been shown.
  QWindow* Handle() const { return form_->windowHandle(); }
  // The centre of a cell in the main window's coordinates.
  QPoint CellCentre(CellPosition cell) const {
    // CellRect counts from the grid's viewport, so the point is mapped from there to the form;
    // mapping from the grid itself would miss its frame.
    const PixelRect r = program_->Grid().CellRect(cell);
    return grid_->viewport()->mapTo(form_.get(),
                                    QPoint(r.left + r.width / 2, r.top + r.height / 2));
  }
  void ClickCell(CellPosition cell, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(Handle(), button, {}, CellCentre(cell));
  }
  void DoubleClickCell(CellPosition cell) {
    QTest::mouseDClick(Handle(), Qt::LeftButton, {}, CellCentre(cell));
    // Lets go of the button after the second press. The release matters because a pick happens on
    // release, so the test expects a pick, the recalculation and a second pick.
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, CellCentre(cell));
  }
  // Selecting the old text first makes the typed characters replace it. The keys go through the
  // field's own key handling, so its length limit and read-only setting apply.
  void TypeInto(const char* field, const char* text) {
    QLineEdit* edit = Edit(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(text));
  }
  // Return is sent to the window and must find the field through the focus, which is why the focus
  // is set first.
  void Enter(const char* field) {
    Edit(field)->setFocus();
    QTest::keyClick(Handle(), Qt::Key_Return);
  }

  // Lets queued work (an activation) run.
  static void Settle() {
    // Used mainly before checking that something did not happen, where there is no condition to
    // wait for. Several short waits also give a turn to work that was queued by queued work.
    for (int i = 0; i < 5; ++i) QTest::qWait(10);
  }

  testing::ScratchWorkingFolder folder_;
  testing::FailureBoxWatcher watcher_;
  // failures_ and events_ are handed to the Program, so they stand before program_: members are
  // destroyed in reverse order, and these two outlast it.
  QtFailureBox failures_;
  QtEventQueue events_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<TAboutBox2> about_;
  // Owned by the window and valid until the next Stop.
  StringGrid* grid_ = nullptr;
};

// --- the window as it starts --------------------------------------------------

TEST_F(MainWindowTest, StartsAtItsPlaceAndSizeWithItsCaption) {
  // The starting title has two blanks after "TSYS"; a pick writes a caption with one, as the
  // release test below shows.
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("TSYS  by Orvel"));
  EXPECT_EQ(form_->frameGeometry(), QRect(234, 135, 737, 331));
  EXPECT_EQ(form_->objectName(), QStringLiteral("Form1"));
  // The client area lies below the menu bar.
  EXPECT_EQ(form_->centralWidget()->geometry().top(), form_->menuBar()->geometry().bottom() + 1);
  EXPECT_FALSE(form_->windowIcon().isNull());
}

TEST_F(MainWindowTest, FieldsStartWithTheirTextsPlacesAndSettings) {
  struct Field {
    const char* name;
    int top;
    const char* text;
    bool readOnly;
    const char* toolTip;  // UTF-8
  };
  // The rows are 24 pixels apart and the fields 24 high, so they touch: 8, 32, 56 and so on to
  // 152. The tool tips are split after some escapes because a hex escape takes in every hex digit
  // that follows, and the "c" of "che" is one.
  const Field fields[] = {
      {"Edit6", 8, "9", false, "in Meter"},
      {"Edit2", 32, " ", true,
       "Fl\xC3\xA4"
       "che = 55% von PI* r\xC2\xB2"},
      {"Edit3", 56, "327000", false, "Flu\xC3\x9F in Jansky *10 hoch -26 Watt/m\xC2\xB2Hz"},
      {"Edit4", 80, "4609", true, ""},
      {"Edit1", 104, "2", false, ""},
      {"Edit5", 128, "150", false, ""},
      {"Edit7", 152, "Edit7", true, ""},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    QLineEdit* edit = Edit(f.name);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QString::fromLatin1(f.text));
    EXPECT_EQ(edit->geometry(), QRect(168, f.top, 73, 24));
    EXPECT_EQ(edit->isReadOnly(), f.readOnly);
    EXPECT_EQ(edit->toolTip(), QString::fromUtf8(f.toolTip));
    // Holds for the read-only fields too: they take no typing but are still Tab stops.
    EXPECT_TRUE(edit->focusPolicy() & Qt::TabFocus);
  }
}

TEST_F(MainWindowTest, LabelsStartWithTheirCaptionsAndEndBeforeTheFields) {
  struct Item {
    const char* name;
    int left;
    int top;
    const char* caption;  // UTF-8
    bool visible;
  };
  const Item labels[] = {
      {"Label7", 8, 16, "Antennendurchmesser", true},
      {"Label3", 40, 40,
       "Antennenfl\xC3\xA4"
       "che m\xC2\xB2",
       true},
      {"Label4", 80, 64, "Flu\xC3\x9F in  Jy", true},
      {"Label5", 0, 88, "Antennentemperatur TA", true},
      {"Label2", 24, 112, "Signalanstieg in dB", true},
      {"Label8", 88, 136, "TSYS in K", true},
      {"Label9", 64, 160, "QRG in Meter", true},
      {"Label10", 64, 184, "Gewinn in dB", true},
      {"Label11", 8, 208,
       "\xC3\x96"
       "ffnungswinkel -3 dB ",
       true},
      {"Label12", 168, 184, "Label12", true},
      {"Label13", 168, 208, "Label13", true},
      {"Label1", 344, 256, "Label1", false},
      {"Label6", 288, 256, "Label6", false},
  };
  for (const Item& l : labels) {
    SCOPED_TRACE(l.name);
    QLabel* label = Label(l.name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8(l.caption));
    EXPECT_EQ(label->pos(), QPoint(l.left, l.top));
    EXPECT_EQ(label->height(), 16);
    // isVisible is true only while the window itself is shown. Label1 and Label6 are part of the
    // form but stay hidden.
    EXPECT_EQ(label->isVisible(), l.visible);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // The fields begin at x = 168 and right() is the last pixel inside the label, so 167 is the
    // furthest a caption may reach. Label12 and Label13 stand in the field column themselves and
    // are left out.
    if (l.left < 168) {
      EXPECT_LE(label->geometry().right(), 167) << "runs into the field column";
    }
  }
}

TEST_F(MainWindowTest, RadioButtonsGridAndMenuStartAsDesigned) {
  QRadioButton* radio1 = Radio("RadioButton1");
  QRadioButton* radio2 = Radio("RadioButton2");
  ASSERT_NE(radio1, nullptr);
  ASSERT_NE(radio2, nullptr);
  EXPECT_TRUE(radio1->isChecked());
  EXPECT_FALSE(radio2->isChecked());
  EXPECT_TRUE(radio1->text().isEmpty());
  EXPECT_EQ(radio1->geometry(), QRect(248, 136, 17, 17));
  EXPECT_EQ(radio2->geometry(), QRect(248, 112, 17, 17));
  radio2->click();  // one group: checking one unchecks the other
  EXPECT_FALSE(radio1->isChecked());

  EXPECT_EQ(grid_->geometry(), QRect(272, 8, 449, 241));
  EXPECT_EQ(grid_->toolTip(), QStringLiteral("dbclick for calculate"));
  EXPECT_TRUE(grid_->isVisible());

  QMenuBar* menu = form_->menuBar();
  EXPECT_EQ(menu->objectName(), QStringLiteral("MainMenu1"));
  const QList<QAction*> entries = menu->actions();
  ASSERT_EQ(entries.size(), 3);
  const char* names[] = {"Quit1", "N1", "Info1"};
  const char* captions[] = {"&Quit", "&Strahlenfluss", "&Info"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(entries[i]->objectName(), QString::fromLatin1(names[i]));
    EXPECT_EQ(entries[i]->text(), QString::fromLatin1(captions[i]));
    EXPECT_EQ(entries[i]->menu(), nullptr) << "no sub-menus";
  }
}

TEST_F(MainWindowTest, EveryControlUsesTheWindowFontAndFocusStartsInEdit6) {
  for (QWidget* widget : form_->findChildren<QWidget*>()) {
    // findChildren also returns widgets that belong to a separate child window; their fonts are
    // not checked here.
    if (widget->window() != form_.get()) continue;
    SCOPED_TRACE(widget->objectName().toStdString());
    EXPECT_EQ(widget->font().pixelSize(), 13);
    EXPECT_FALSE(widget->font().bold());
    EXPECT_FALSE(widget->font().italic());
  }
  EXPECT_EQ(QApplication::focusWidget(), Edit("Edit6"));
}

TEST_F(MainWindowTest, TabOrderRunsDownTheFieldsThenTableRadiosAndEdit7) {
  const std::vector<std::string>& expected = vantiro::testing::kExpectedTabOrder;
  std::vector<std::string> order;
  QWidget* w = Edit("Edit6");
  // The focus chain is a ring, so the walk ends when it is back at Edit6. It also holds helper
  // widgets and controls that are not in the expected list; these are passed over, so what is
  // compared is the relative order of the expected names.
  do {
    const std::string name = w->objectName().toStdString();
    if (std::find(expected.begin(), expected.end(), name) != expected.end()) order.push_back(name);
    w = w->nextInFocusChain();
  } while (w != Edit("Edit6"));
  EXPECT_EQ(order, expected);

  // Of the two radio buttons, Tab reaches only the checked one, both ways.
  for (const char* checked : {"RadioButton1", "RadioButton2"}) {
    SCOPED_TRACE(checked);
    // click() checks the button but does not move the focus, so the focus is set separately.
    Radio(checked)->click();
    Radio(checked)->setFocus();
    QTest::keyClick(Handle(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Edit("Edit7"));
    QTest::keyClick(Handle(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Radio(checked));
  }
}

// Keys as the user types them into the window, from the start on: Shift+Tab
// from Edit6 goes back over Edit7 to the checked radio button, never the
// unchecked one, and on into the table, where Tab stays; Tab from Edit5 goes
// into the table. After a click on the other button, that one is the stop.
TEST_F(MainWindowTest, FromTheStartTabReachesOnlyTheCheckedRadioButton) {
  // The control that has the focus; the table's cell editor counts as the table.
  const auto focused = [this] {
    QWidget* w = QApplication::focusWidget();
    if (w == nullptr) return std::string("<none>");
    // While a cell is being edited, the focus is on the editor inside the grid, which has a name
    // of its own.
    if (grid_->isAncestorOf(w)) w = grid_;
    return w->objectName().toStdString();
  };
  // Qt reports Shift+Tab as Key_Backtab. The list holds the control reached after each press, so a
  // stop in between cannot go unnoticed.
  const auto shiftTabs = [&](int count) {
    std::vector<std::string> reached;
    for (int i = 0; i < count; ++i) {
      QTest::keyClick(Handle(), Qt::Key_Backtab, Qt::ShiftModifier);
      reached.push_back(focused());
    }
    return reached;
  };
  // A real click at the centre of the control, which moves the focus the way the mouse does.
  const auto clickOn = [&](QWidget* widget) {
    QTest::mouseClick(Handle(), Qt::LeftButton, {},
                      widget->mapTo(form_.get(), widget->rect().center()));
  };
  using Names = std::vector<std::string>;

  ASSERT_EQ(focused(), "Edit6");
  EXPECT_EQ(shiftTabs(3), (Names{"Edit7", "RadioButton1", "StringGrid1"}));

  clickOn(Edit("Edit5"));
  QTest::keyClick(Handle(), Qt::Key_Tab);
  EXPECT_EQ(focused(), "StringGrid1");

  clickOn(Radio("RadioButton2"));
  ASSERT_TRUE(Radio("RadioButton2")->isChecked());
  clickOn(Edit("Edit6"));
  EXPECT_EQ(shiftTabs(3), (Names{"Edit7", "RadioButton2", "StringGrid1"}));
}

// --- keys -----------------------------------------------------------------------

TEST_F(MainWindowTest, EnterInEachBoundFieldWritesWhatTheCoreWrites) {
  for (const vantiro::testing::BoundFieldCase& c : vantiro::testing::kBoundFieldCases) {
    SCOPED_TRACE(c.name);
    // Each case needs the starting texts, an empty state and no boxes seen, or the results of the
    // case before would carry over. The Reference is new for the same reason.
    Start();
    Reference ref;
    const std::string field(SlotName(c.slot));
    Radio(c.riseGiven ? "RadioButton2" : "RadioButton1")->click();
    ref.fields.SetRadioButton2Checked(c.riseGiven);
    if (c.pickFirst) {
      ClickCell(*c.pickFirst);
      ref.Pick(*c.pickFirst);
    }
    // A null text means that the action runs on what the field already holds.
    if (c.typed != nullptr) {
      TypeInto(field.c_str(), c.typed);
      ref.fields.SetText(c.slot, c.typed);
    }
    // Taken after the radio click, the pick and the typing, so that a difference at the end can
    // only come from Enter.
    const Texts before = WindowTexts();
    Enter(field.c_str());
    // Runs the same entry on the Reference with the Enter key; the result holds the failure text
    // if the action threw, else nothing.
    const std::optional<std::string> failure = ref.Run([&] { (ref.actions.*c.action)(kEnter); });

    // Checked after a failure as well: what an action wrote before it failed must be the same on
    // both sides.
    ExpectSameAs(ref);
    if (failure) {
      ASSERT_EQ(watcher_.Seen().size(), 1u);
      EXPECT_EQ(ToCp1252(watcher_.Seen()[0].text), FailureText(*failure));
      EXPECT_EQ(watcher_.Seen()[0].title, QStringLiteral("Vantiro"));
    } else {
      EXPECT_TRUE(watcher_.Seen().empty());
      EXPECT_NE(WindowTexts(), before) << "the action wrote nothing";
    }
  }
}

TEST_F(MainWindowTest, Edit4AndEdit7HaveNoAction) {
  ClickCell({2, 2});  // a frequency, so that every action could run
  const Texts before = WindowTexts();
  const AntennaState stateBefore = program_->State();
  for (const char* field : {"Edit4", "Edit7"}) {
    Enter(field);
    // Both fields are read-only, so the typed digits must leave their texts as they were.
    QTest::keyClicks(Edit(field), QStringLiteral("12"));
  }
  EXPECT_EQ(WindowTexts(), before);
  EXPECT_EQ(program_->State().effectiveArea, stateBefore.effectiveArea);
  EXPECT_EQ(program_->State().antennaTemperature, stateBefore.antennaTemperature);
  EXPECT_TRUE(watcher_.Seen().empty());
}

TEST_F(MainWindowTest, TextChangesAndRadioClicksRunNothing) {
  const AntennaState stateBefore = program_->State();
  TypeInto("Edit3", "55");
  Radio("RadioButton2")->click();
  QTest::mouseClick(Label("Label7"), Qt::LeftButton);
  // "4609" is the starting text of Edit4. Enter in Edit3 would have replaced it, so finding it
  // here shows that typing alone did not run the action.
  EXPECT_EQ(Edit("Edit4")->text(), QStringLiteral("4609"));
  EXPECT_EQ(program_->State().fluxInput, stateBefore.fluxInput);
  EXPECT_EQ(program_->State().effectiveArea, stateBefore.effectiveArea);
}

TEST_F(MainWindowTest, Edit1TakesTenTypedCharactersButShowsAWrittenTextWhole) {
  // Twelve characters are typed and the last two are dropped.
  TypeInto("Edit1", "123456789012");
  EXPECT_EQ(Edit("Edit1")->text(), QStringLiteral("1234567890"));

  // Writing goes through the window's fields as an action writes.
  QtFormFields fields = WindowFields();
  // Fourteen characters, over the typing limit of ten. The limit must hold for keys only, as a
  // plain QLineEdit with a maximum length would cut the written text too.
  fields.SetText(Slot::Edit1, "123456.7890123");
  EXPECT_EQ(Edit("Edit1")->text(), QStringLiteral("123456.7890123"));
  QTest::keyClick(Edit("Edit1"), Qt::Key_End);
  // The text is already over the limit, so a further typed digit is refused and nothing already
  // there is cut.
  QTest::keyClick(Edit("Edit1"), Qt::Key_5);
  EXPECT_EQ(fields.Text(Slot::Edit1), "123456.7890123");
}

TEST_F(MainWindowTest, FieldsCrossBetweenWindows1252AndTheControls) {
  QtFormFields fields = WindowFields();
  // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so a conversion
  // by Latin-1 would fail here. The literal is split because "d" would be read as part of the hex
  // escape.
  fields.SetText(Slot::Edit3,
                 "S\xFC"
                 "d \x80");
  EXPECT_EQ(Edit("Edit3")->text(), QString::fromUtf8("S\xC3\xBC"
                                                     "d \xE2\x82\xAC"));
  EXPECT_EQ(fields.Text(Slot::Edit3),
            "S\xFC"
            "d \x80");
  // A written number too wide for the field keeps its leading digits in
  // view (caret on the first of them); a narrow one shows whole, blanks
  // dropped first (caret at the end).
  const struct {
    // The caret is the expected cursor position. In " 12345678.9012" the blank is at 0 and the
    // first digit at 1, so the caret is 1; "    0.0000" has ten characters and fits, so the caret
    // is 10, at its end.
    const char* text;
    int caret;
  } numbers[] = {{" 12345678.9012", 1},
                 {"123456789.0123", 0},
                 {"    0.0000", 10},
                 {"      +Inf", 10},
                 {"123456.7890", 11}};
  for (const auto& n : numbers) {
    SCOPED_TRACE(n.text);
    fields.SetText(Slot::Edit4, n.text);
    EXPECT_EQ(Edit("Edit4")->cursorPosition(), n.caret);
  }

  // A label grows with its caption, so a long result is not cut.
  QLabel* label12 = Label("Label12");
  const int before = label12->width();
  fields.SetText(Slot::Label12, "12345678901234567890");
  EXPECT_GT(label12->width(), before);
  EXPECT_EQ(label12->width(), label12->fontMetrics().horizontalAdvance(label12->text()));
  EXPECT_EQ(label12->height(), 16);

  // The adapter asks the button at each call, so the same object sees the click that follows.
  EXPECT_FALSE(fields.RadioButton2Checked());
  Radio("RadioButton2")->click();
  EXPECT_TRUE(fields.RadioButton2Checked());
}

// Every result of up to eleven characters that the actions write into a
// field (tests/app/written_result_cases.h) shows whole and from its first
// character: not scrolled, and its end inside the field's text area.
TEST_F(MainWindowTest, ResultsShowWholeFromTheirFirstCharacter) {
  QtFormFields writer = WindowFields();
  for (const vantiro::testing::WrittenResult& field : vantiro::testing::WrittenResultCases()) {
    QLineEdit* edit = Edit(std::string(SlotName(field.slot)).c_str());
    SCOPED_TRACE(edit->objectName().toStdString() + " \"" + field.text + "\"");
    EXPECT_EQ(QFontInfo(edit->font()).family().toStdString(), design::kFieldFont.face)
        << "fonts-roboto-unhinted is not installed";
    // The room for text: the style's contents rectangle of the field less
    // QLineEdit's own margin of 2 on each side, and a pixel for the caret.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    // With a contents rectangle 69 pixels wide, for instance, 69 - 4 - 1 leaves 64 for the text.
    const int room = contents.width() - 2 * 2 - 1;
    const QFontMetrics metrics(edit->font());
    // Where the caret stands before the first character when nothing is
    // scrolled; Qt scrolls a text that does not fit, so that the caret stays
    // in view.
    const auto caretBeforeFirstCharacter = [edit] {
      // QLineEdit works out its scroll offset while painting, so without this the rectangle would
      // belong to the text before.
      edit->repaint();
      const int caret = edit->cursorPosition();
      edit->setCursorPosition(0);
      const int x = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
      edit->setCursorPosition(caret);
      return x;
    };
    // A single digit surely fits, so its position gives the unscrolled value for this field.
    writer.SetText(field.slot, "0");
    const int unscrolled = caretBeforeFirstCharacter();

    writer.SetText(field.slot, field.text);
    EXPECT_LE(metrics.horizontalAdvance(edit->text()), room);
    EXPECT_EQ(caretBeforeFirstCharacter(), unscrolled) << "the first character is hidden";
    // With the caret at the end, a text too wide for the field would scroll left to keep the caret
    // in view, and the x of its first character would change.
    edit->end(false);
    EXPECT_EQ(caretBeforeFirstCharacter(), unscrolled) << "the text is cut";
  }
}

// --- the table ------------------------------------------------------------------

TEST_F(MainWindowTest, ReleaseOverCellPicksItWithAnyButton) {
  Reference ref;
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    SCOPED_TRACE(button);
    // The left button uses another column than the other two, so the right button's pick has to
    // change what the left one wrote. The Reference runs through the whole loop and gathers the
    // same picks.
    const CellPosition cell{button == Qt::LeftButton ? 3 : 1, 4};
    ClickCell(cell, button);
    ref.Pick(cell);
    ExpectSameAs(ref);
  }
  EXPECT_EQ(Caption(),
            "TSYS by Orvel   S\xFC"
            "dquelle QRG 144");
  EXPECT_TRUE(watcher_.Seen().empty());
}

TEST_F(MainWindowTest, ReleaseOffTheCellsFailsAndChangesNothing) {
  // Picks a frequency first, 432, so that there are results and a caption which the failing
  // release could spoil.
  ClickCell({2, 3});
  const Texts before = WindowTexts();
  const std::string caption = Caption();
  // A left press in the table, released left of it.
  QTest::mousePress(Handle(), Qt::LeftButton, {}, CellCentre({1, 2}));
  // Qt sends the release to the widget that took the press, so the table gets it although the
  // point is 20 pixels left of its edge. No cell lies there, and the index in the message is -1.
  QTest::mouseRelease(Handle(), Qt::LeftButton, {},
                      QPoint(grid_->x() - 20, CellCentre({1, 2}).y()));
  ASSERT_EQ(watcher_.Seen().size(), 1u);
  EXPECT_EQ(watcher_.Seen()[0].text, QString::fromUtf8("Der Index der Liste \xC3\xBC"
                                                       "berschreitet das Maximum (-1)"));
  EXPECT_EQ(WindowTexts(), before);
  EXPECT_EQ(Caption(), caption);
  EXPECT_EQ(program_->State().frequencyText, "432");
}

// A real double-click on the table reaches the pick and the recalculation
// (their order for each state of the table: tests/ui/string_grid_test.cpp
// and tests/app/program_test.cpp).
TEST_F(MainWindowTest, DoubleClickOnTheTablePicksAndRecalculates) {
  Reference ref;
  DoubleClickCell({2, 3});
  ref.Pick({2, 3});
  ref.actions.stringGrid1dbClick();
  ref.Pick({2, 3});
  ExpectSameAs(ref);
  // Guards against both sides agreeing only because neither of them recalculated.
  EXPECT_NE(Edit("Edit2")->text(), QStringLiteral(" ")) << "recalculated";
  EXPECT_TRUE(watcher_.Seen().empty());
}

// --- activation -----------------------------------------------------------------

TEST_F(MainWindowTest, ComingBackFromTheInfoDialogReloadsTheTable) {
  // Each way out takes the fixture as an argument, because Start replaces the dialog and the
  // window in every round.
  struct Case {
    const char* name;
    std::function<void(MainWindowTest&)> leaveDialog;
  };
  const Case cases[] = {
      {"OK", [](MainWindowTest& t) { t.about_->findChild<QPushButton*>("OKButton")->click(); }},
      {"close box", [](MainWindowTest& t) { t.about_->close(); }},
      {"click into the main window", [](MainWindowTest& t) { t.form_->activateWindow(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    // Changed after the load, so the grid still holds "Cas A" and a reload shows itself as "Vela".
    ChangeTheFile();
    MenuEntry("Info1")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == about_.get(); }));
    Settle();
    EXPECT_EQ(Cell({0, 1}), "Cas A") << "no reload while the dialog has the focus";
    c.leaveDialog(*this);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form_.get(); }));
    // Waited for separately, since the window can be active before the reload has run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Cell({0, 1}) == "Vela"; }));
    EXPECT_TRUE(watcher_.Seen().empty());
  }
}

TEST_F(MainWindowTest, NoReloadAfterAFailureBoxOrAnotherWindow) {
  ChangeTheFile();
  Enter("Edit6");  // no frequency picked yet: the beam figures fail
  ASSERT_EQ(watcher_.Seen().size(), 1u);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form_.get(); }));
  Settle();
  // The file now says "Vela", so "Cas A" proves that closing the failure box did not reload the
  // table.
  EXPECT_EQ(Cell({0, 1}), "Cas A");

  // Another application's window stands in as a window that is none of ours.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }));
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form_.get(); }));
  Settle();
  EXPECT_EQ(Cell({0, 1}), "Cas A");
  EXPECT_EQ(watcher_.Seen().size(), 1u);
}

TEST_F(MainWindowTest, StartWithoutTableFileShowsOneBoxThenWorks) {
  Start(/*withFile=*/false);
  Settle();
  ASSERT_EQ(watcher_.Seen().size(), 1u);
  EXPECT_EQ(watcher_.Seen()[0].text, QStringLiteral("E/A-Fehler 104."));
  EXPECT_EQ(watcher_.Seen()[0].title, QStringLiteral("Vantiro"));
  EXPECT_TRUE(form_->isVisible());
  EXPECT_TRUE(program_->Grid().EditingMode()) << "editing mode is switched on before the load";
  EXPECT_EQ(Cell({0, 0}), "");
  // The window works: a key action runs.
  TypeInto("Edit3", "1000");
  Enter("Edit3");
  // The action replaced the starting text, and the count below shows that it raised no second box.
  EXPECT_NE(Edit("Edit4")->text(), QStringLiteral("4609"));
  EXPECT_EQ(watcher_.Seen().size(), 1u);
}

// A cell typed into in the table reaches the table, and "&Quit" writes it.
TEST_F(MainWindowTest, CellsTypedInTheTableAreSavedByQuit) {
  ClickCell({1, 2});
  ClickCell({1, 1});
  // F2 opens the cell editor, which takes the focus; the digits are then typed into whatever has
  // it.
  QTest::keyClick(Handle(), Qt::Key_F2);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("42"));
  // The typed text is in the Program's table while the editor is still open, so Quit has no need
  // to close the editor first.
  ASSERT_EQ(Cell({1, 1}), "42");
  MenuEntry("Quit1")->trigger();
  EXPECT_FALSE(form_->isVisible());
  std::string expected = TableFileBytes();
  // Everything but this one cell must come back byte for byte, line ends included.
  expected.replace(expected.find("7500"), 4, "42");
  EXPECT_EQ(ReadFile("rausch.txt"), expected);
  EXPECT_TRUE(watcher_.Seen().empty());
}

// A table over the bound is refused at the activation (223); "&Quit" then
// writes nothing over it and the window stays, until a later activation has
// loaded the file.
TEST_F(MainWindowTest, QuitAfterALoadThatFailedWritesNothingUntilTheTableIsLoaded) {
  // A failed ASSERT in here leaves the lambda only; the checks after the call still run.
  const auto comeBackFromTheInfoDialog = [&] {
    MenuEntry("Info1")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == about_.get(); }));
    about_->findChild<QPushButton*>("OKButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form_.get(); }));
    Settle();
  };
  // One byte more than the bound is the smallest size that is refused.
  const std::string tooLarge(kMaxTableTextBytes + 1, 'x');
  WriteFile("rausch.txt", tooLarge);
  comeBackFromTheInfoDialog();
  QTest::keyClick(Handle(), Qt::Key_Q, Qt::AltModifier);
  // The first box comes from the refused load at the activation, the second from Quit declining to
  // save.
  ASSERT_EQ(watcher_.Seen().size(), 2u);
  EXPECT_EQ(watcher_.Seen()[0].text, QString::fromUtf8("Datei zu gro\u00df."));
  EXPECT_EQ(watcher_.Seen()[1].text,
            QString::fromUtf8("Die Tabelle wurde nicht gespeichert, weil \u201erausch.txt\u201c "
                              "nicht gelesen werden konnte (E/A-Fehler 223)"));
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(ReadFile("rausch.txt"), tooLarge);

  WriteFile("rausch.txt", TableFileBytes());
  comeBackFromTheInfoDialog();
  QTest::keyClick(Handle(), Qt::Key_Q, Qt::AltModifier);
  EXPECT_FALSE(form_->isVisible());
  // Still the two boxes from before: the second Quit saved without a message.
  EXPECT_EQ(watcher_.Seen().size(), 2u);
  EXPECT_EQ(ReadFile("rausch.txt"), TableFileBytes());
}

// --- menu -----------------------------------------------------------------------

TEST_F(MainWindowTest, AltLettersRunTheMenuCommandsAtOnce) {
  // Two presses in a row, hiding the table and showing it again, prove that the letter runs the
  // command each time and does not open a menu.
  QTest::keyClick(Handle(), Qt::Key_S, Qt::AltModifier);
  EXPECT_FALSE(grid_->isVisible());
  QTest::keyClick(Handle(), Qt::Key_S, Qt::AltModifier);
  EXPECT_TRUE(grid_->isVisible());
  ChangeTheFile();
  // Keeps the bytes of the changed file, to be compared with the copy that Quit sets aside.
  const std::string changed = ReadFile("rausch.txt");
  QTest::keyClick(Handle(), Qt::Key_Q, Qt::AltModifier);
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(ReadFile("rausch.txt"), TableFileBytes()) << "the table written back";
  // The change of the other program is kept beside it, and one box says where.
  ASSERT_EQ(watcher_.Seen().size(), 1u);
  const std::string told = ToCp1252(watcher_.Seen()[0].text);
  // The rest of the file name is not fixed, so it is read from the message: it runs from here to
  // the closing quotation mark, byte 0x93 in Windows-1252.
  const std::string::size_type at = told.find("rausch-andere-Fassung-");
  ASSERT_NE(at, std::string::npos) << told;
  EXPECT_EQ(told.substr(0, at),
            "\x84rausch.txt\x93 wurde von einem anderen Programm ge\xE4ndert; dessen Fassung ist "
            "in \x84");
  EXPECT_EQ(ReadFile(told.substr(at, told.find('\x93', at) - at).c_str()), changed);
}

TEST_F(MainWindowTest, MouseOnAMenuEntryRunsItsCommandAtOnce) {
  QMenuBar* menu = form_->menuBar();
  // actionGeometry counts from the menu bar, so this click goes to the bar itself and not to the
  // window handle.
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(MenuEntry("Info1")).center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == about_.get(); }));
}

TEST_F(MainWindowTest, ClosingOtherwiseSavesNothing) {
  // The file and the table in memory now differ, so a save on closing would show as a changed
  // file.
  ChangeTheFile();
  const std::string changed = ReadFile("rausch.txt");
  form_->close();
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(ReadFile("rausch.txt"), changed);
}

TEST_F(MainWindowTest, ClosingTheMainWindowEndsTheProgramEvenWithTheInfoDialogOpen) {
  MenuEntry("Info1")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == about_.get(); }));
  // The close is queued because it has to happen inside exec(). With the dialog still open, the
  // closing of the last window cannot be what ends the loop; the main window's own closing must.
  QTimer::singleShot(0, form_.get(), [this] { form_->close(); });
  QTimer stillRunning;  // ends a loop that the close did not end
  stillRunning.setSingleShot(true);
  // If the close does not end the loop, this does so after five seconds with code 1, and the test
  // fails where it would otherwise hang.
  QObject::connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  stillRunning.start(5000);
  EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(MainWindowTest, StrahlenflussTogglesTheTableAndTheWidth) {
  const QRect start = form_->frameGeometry();
  ASSERT_EQ(start.width(), 737);
  struct Step {
    int width;
    bool tableVisible;
  };
  // The first toggle narrows the window from 737 to 285. Showing the table again gives 760 and not
  // the starting 737, so the width is set anew and not restored.
  for (const Step step : {Step{285, false}, Step{760, true}, Step{285, false}}) {
    MenuEntry("N1")->trigger();
    EXPECT_EQ(grid_->isVisible(), step.tableVisible);
    const QRect now = form_->frameGeometry();
    EXPECT_EQ(now.width(), step.width);
    EXPECT_EQ(now.topLeft(), start.topLeft());
    EXPECT_EQ(now.height(), start.height());
    EXPECT_EQ(MenuEntry("N1")->text(), QStringLiteral("&Strahlenfluss"));
  }
}

TEST_F(MainWindowTest, InfoShowsTheOneDialogInFront) {
  MenuEntry("Info1")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == about_.get(); }));
  // Brings the main window forward while the dialog stays open, so the second Info has to raise a
  // dialog that is already showing.
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form_.get(); }));
  MenuEntry("Info1")->trigger();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == about_.get(); }));
  EXPECT_EQ(QApplication::topLevelWidgets().count(about_.get()), 1);
}

}  // namespace
}  // namespace vantiro::ui
