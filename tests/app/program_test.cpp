// SPDX-License-Identifier: GPL-3.0-or-later
// The program headless: events in as a view hands them over, and out the
// slot texts, the caption, the grid's state, the failure boxes and the bytes
// of "rausch.txt". Results of the calculator are compared with the same
// actions run on MemoryFormFields, so these cases test the bindings, not the
// numbers; the numbers of the starter table are worked out by hand.

#include "app/program.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/failure_report.h"
#include "calc/actions.h"
#include "calc/exceptions.h"
#include "calc/form_fields.h"
#include "fluxtable/errors.h"
#include "fluxtable/file_calls.h"
#include "fluxtable/flux_table_file.h"
#include "fluxtable/flux_table_format.h"
#include "tests/app/bound_field_cases.h"
#include "tests/app/fake_views.h"
#include "tests/app/reference_calculator.h"

namespace vantiro {
namespace {

using testing::ReadFile;
using testing::WriteFile;
using Log = std::vector<std::string>;
using testing::Reference;
using testing::TextsOf;
using Texts = testing::Texts;

// The table of the tests' "rausch.txt".
constexpr const auto& kTable = testing::kTestTable;

std::string TableFileBytes() { return testing::TableFileBytes(kTable); }

// The window's fields in memory, with the slots written in order.
class LoggingFields final : public MemoryFormFields {
 public:
  void SetText(Slot slot, const std::string& text) override {
    written.push_back(slot);
    MemoryFormFields::SetText(slot, text);
  }
  std::vector<Slot> written;
};

// The program with recording views in a scratch working folder. The grid's
// client area is 428 x 239 (all columns, eight body rows); the keyboard focus
// starts in Edit6, not in the table.
struct Session {
  // Start-up with or without "rausch.txt", up to the first activation.
  explicit Session(const std::optional<std::string>& file = TableFileBytes()) {
    if (file) WriteFile(kFluxTableFileName, *file);
    program.AttachMainWindow(&fields, &window);
    program.AttachInfoDialog(&dialog);
    program.Grid().AttachView(&gridView);
    program.Grid().Resize(428, 239);
    FocusOn(ProgramWindow::Main);
  }

  // The window system moves the focus, then runs what the program posted
  // meanwhile: an activation's FormActivate.
  void FocusOn(ProgramWindow focused) {
    program.FocusWindowChanged(focused);
    focusLog.push_back(events.tasks.empty() ? "-" : "activated");
    events.RunPosted();
  }

  std::pair<int, int> Centre(CellPosition cell) const { return mouse.Centre(cell); }
  void ClickCell(CellPosition cell, MouseButton button = MouseButton::Left) {
    const auto [x, y] = Centre(cell);
    mouse.Click(button, x, y);
  }
  void DoubleClickCell(CellPosition cell) {
    const auto [x, y] = Centre(cell);
    mouse.DoubleClick(MouseButton::Left, x, y);
  }
  // Types `text` into a field as a user does (the field's own editing
  // replaces its text), each character handed to KeyPress first.
  void TypeInto(Slot slot, const std::string& text) {
    fields.SetText(slot, "");
    for (const char c : text) {
      ASSERT_EQ(program.KeyPress(slot, c), FieldKeyOutcome::Process);
      fields.SetText(slot, fields.Text(slot) + c);
    }
  }
  // Edits a table cell as a user does: scrolled into view if need be, a
  // click on its neighbour, one on it, another on it to open its editor,
  // then the new text; afterwards the table is scrolled back to its top.
  void EditCell(CellPosition cell, const std::string& text) {
    GridModel& grid = program.Grid();
    grid.ScrollTo(ScrollToShow(cell, grid.Scroll(), 428, 239));
    ClickCell({(cell.column + 1) % FluxTable::kColumns, cell.row});
    ClickCell(cell);
    ClickCell(cell);
    ASSERT_TRUE(grid.EditorOpen());
    grid.EditorTextEdited(text);
    grid.ScrollTo({0, 1});
  }
  std::string CellText(CellPosition cell) const { return program.Grid().CellText(cell); }

  void ExpectSameAs(const Reference& ref) const {
    ref.ExpectReached(TextsOf(fields), window.caption, program.State());
  }

  testing::ScratchWorkingFolder folder;
  testing::RecordingFailureBox failures;
  testing::QueuedEvents events;
  Program program{failures, events};
  LoggingFields fields;
  testing::RecordingMainWindow window;
  testing::RecordingInfoDialog dialog;
  testing::RecordingGridView gridView{[] {
    testing::RecordingGridView view;
    view.focus = testing::RecordingGridView::Focus::Elsewhere;
    return view;
  }()};
  testing::Mouse mouse{program.Grid(), gridView};
  Log focusLog;
};

// --- key bindings -----------------------------------------------------------------

// A case's part of its test's name (--gtest_filter, --gtest_list_tests).
template <class Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// The words of a phrase as one name, each capitalised:
// "rise below zero: ln of a negative number" -> "RiseBelowZeroLnOfANegativeNumber".
std::string NameOfPhrase(const ::testing::TestParamInfo<testing::BoundFieldCase>& info) {
  std::string name;
  bool wordStart = true;
  for (const char* c = info.param.name; *c != '\0'; ++c) {
    const bool letterOrDigit =
        (*c >= '0' && *c <= '9') || (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z');
    if (!letterOrDigit) {
      wordStart = true;
    } else {
      name += wordStart && *c >= 'a' && *c <= 'z' ? static_cast<char>(*c - 'a' + 'A') : *c;
      wordStart = false;
    }
  }
  return name;
}

class ProgramBoundField : public ::testing::TestWithParam<testing::BoundFieldCase> {};

TEST_P(ProgramBoundField, EnterRunsTheFieldsAction) {
  const testing::BoundFieldCase& c = GetParam();
  Session s;
  Reference ref;
  s.fields.SetRadioButton2Checked(c.riseGiven);
  ref.fields.SetRadioButton2Checked(c.riseGiven);
  if (c.pickFirst) {
    s.ClickCell(*c.pickFirst);
    ref.Pick(*c.pickFirst);
  }
  if (c.typed != nullptr) {
    s.TypeInto(c.slot, c.typed);
    ref.fields.SetText(c.slot, c.typed);
  }
  const Texts before = TextsOf(s.fields);
  const FieldKeyOutcome outcome = s.program.KeyPress(c.slot, kEnter);
  const std::optional<std::string> failure = ref.Run([&] { (ref.actions.*c.action)(kEnter); });

  s.ExpectSameAs(ref);
  EXPECT_EQ(outcome, failure ? FieldKeyOutcome::Consume : FieldKeyOutcome::Beep);
  if (failure) {
    EXPECT_EQ(s.failures.shown,
              (std::vector<testing::ShownBox>{{"Vantiro", FailureText(*failure)}}));
  } else {
    EXPECT_TRUE(s.failures.shown.empty());
    EXPECT_NE(TextsOf(s.fields), before) << "the action wrote nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(ProgramKeys, ProgramBoundField,
                         ::testing::ValuesIn(testing::kBoundFieldCases), NameOfPhrase);

TEST(ProgramKeys, FieldsWithoutActionAndKeysOtherThanEnterRunNothing) {
  Session s;
  s.ClickCell({2, 2});  // a frequency, so that every action could run
  const Texts before = TextsOf(s.fields);
  const AntennaState stateBefore = s.program.State();
  for (const Slot slot : {Slot::Edit4, Slot::Edit7, Slot::Label12}) {
    EXPECT_EQ(s.program.KeyPress(slot, kEnter), FieldKeyOutcome::Beep);
  }
  for (const Slot slot : {Slot::Edit1, Slot::Edit2, Slot::Edit3, Slot::Edit5, Slot::Edit6}) {
    for (const char key : {'1', ' ', '\b', '\n', '\x1b'})
      EXPECT_EQ(s.program.KeyPress(slot, key), FieldKeyOutcome::Process);
  }
  EXPECT_EQ(TextsOf(s.fields), before);
  EXPECT_EQ(s.program.State().effectiveArea, stateBefore.effectiveArea);
  EXPECT_EQ(s.program.State().antennaTemperature, stateBefore.antennaTemperature);
  EXPECT_EQ(s.program.State().fluxInput, stateBefore.fluxInput);
  EXPECT_TRUE(s.failures.shown.empty());
}

// --- the table: picks and the double-click ------------------------------------------------

TEST(ProgramTable, ReleaseOverACellPicksItWithAnyButton) {
  Session s;
  Reference ref;
  for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    SCOPED_TRACE(static_cast<int>(button));
    const CellPosition cell{button == MouseButton::Left ? 3 : 1, 4};
    s.ClickCell(cell, button);
    ref.Pick(cell);
    s.ExpectSameAs(ref);
  }
  EXPECT_EQ(s.window.caption,
            "TSYS by Orvel   S\xFC"
            "dquelle QRG 144");
  EXPECT_EQ(s.fields.Text(Slot::Edit3), "1400");
  EXPECT_EQ(s.program.Grid().CurrentCell(), (CellPosition{3, 4}))
      << "only the left button moves it";
  EXPECT_TRUE(s.failures.shown.empty());
}

TEST(ProgramTable, ReleaseOffTheCellsFailsAndChangesNothing) {
  struct Case {
    const char* name;
    std::optional<GridScroll> scrolledTo = std::nullopt;
    std::pair<int, int> releasedAt;
  };
  const Case cases[] = {
      {.name = "left of the table", .releasedAt = {-20, 62}},
      {.name = "right of the last column", .releasedAt = {429, 62}},
      {.name = "below row 14 when scrolled to the end",
       .scrolledTo = GridScroll{0, 7},
       .releasedAt = {20, 230}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.ClickCell({2, 3});
    if (c.scrolledTo) s.program.Grid().ScrollTo(*c.scrolledTo);
    const Texts before = TextsOf(s.fields);
    const std::string caption = s.window.caption;
    const auto [x, y] = s.Centre({1, 8});
    s.mouse.Press(MouseButton::Left, x, y);
    s.mouse.Release(MouseButton::Left, c.releasedAt.first, c.releasedAt.second);
    EXPECT_EQ(s.failures.Texts(), (Log{"Der Index der Liste \xFC"
                                       "berschreitet das Maximum (-1)"}));
    EXPECT_EQ(TextsOf(s.fields), before);
    EXPECT_EQ(s.window.caption, caption);
    EXPECT_EQ(s.program.State().frequencyText, "432");
  }
}

TEST(ProgramTable, DragsPickTheCellUnderThePointerAtTheRelease) {
  Session s;
  const auto [x, y] = s.Centre({1, 2});
  // Above the table within the span of column 4: its header cell.
  s.mouse.Press(MouseButton::Left, x, y);
  s.mouse.Release(MouseButton::Left, 300, -40);
  EXPECT_EQ(s.fields.Text(Slot::Edit3), "2320");
  EXPECT_EQ(s.window.caption, "TSYS by Orvel   Fluss in Jy QRG 2320");
  // 300 pixels below the top within column 3: row 12, out of view.
  s.EditCell({0, 12}, "3C 273");
  s.EditCell({3, 12}, "40");
  s.mouse.Press(MouseButton::Left, x, y);
  s.mouse.Release(MouseButton::Left, 250, 300);
  EXPECT_EQ(s.fields.Text(Slot::Edit3), "40");
  EXPECT_EQ(s.window.caption, "TSYS by Orvel   3C 273 QRG 1296");
  EXPECT_TRUE(s.failures.shown.empty());
}

TEST(ProgramTable, PicksTakeTheTextsAsTheyAreEditedAndEmpty) {
  Session s;
  s.EditCell({2, 3}, "4,4e3");
  s.ClickCell({1, 1});
  s.ClickCell({2, 3});
  EXPECT_EQ(s.fields.Text(Slot::Edit3), "4,4e3") << "the edited text";
  s.ClickCell({4, 7});
  EXPECT_EQ(s.fields.Text(Slot::Edit3), "");
  EXPECT_EQ(s.window.caption, "TSYS by Orvel    QRG 2320") << "a row without a name";
  // A second single click on the current cell with its editor open picks nothing.
  s.ClickCell({4, 7});
  ASSERT_TRUE(s.program.Grid().EditorOpen());
  s.fields.SetText(Slot::Edit3, "typed");
  s.ClickCell({4, 7});
  EXPECT_EQ(s.fields.Text(Slot::Edit3), "typed");
}

// The cell a double-click case makes current first, and how.
constexpr CellPosition kCurrent{1, 2};
void AsStarted(Session&, Reference&) {}
// A click on it while another cell is current: it becomes current, editor closed.
void ClickedOnce(Session& s, Reference& ref) {
  s.ClickCell(kCurrent);
  ref.Pick(kCurrent);
}
// A second click, on the current cell: opens the editor, still picks.
void ClickedTwice(Session& s, Reference& ref) {
  ClickedOnce(s, ref);
  s.ClickCell(kCurrent);
  ref.Pick(kCurrent);
}

struct DoubleClickCase {
  const char* name;
  std::function<void(Session&, Reference&)> given;
  CellPosition doubleClickOn;
  Log runs;  // the picks and the recalculation, in order
};

void PrintTo(const DoubleClickCase& c, std::ostream* out) { *out << c.name; }

class ProgramDoubleClick : public ::testing::TestWithParam<DoubleClickCase> {};

TEST_P(ProgramDoubleClick, RunsPicksAndRecalculationInTheirOrder) {
  const DoubleClickCase& c = GetParam();
  Session s;
  Reference ref;
  c.given(s, ref);
  s.fields.written.clear();
  s.DoubleClickCell(c.doubleClickOn);
  // A pick writes Edit3 alone; the recalculation (TSYS given) starts with Edit2.
  Log runs;
  for (const Slot slot : s.fields.written) {
    if (slot == Slot::Edit3) {
      runs.push_back("pick");
      ref.Pick(c.doubleClickOn);
    } else if (slot == Slot::Edit2) {
      runs.push_back("recalc");
      ref.actions.stringGrid1dbClick();
    }
  }
  EXPECT_EQ(runs, c.runs);
  s.ExpectSameAs(ref);
  EXPECT_TRUE(s.failures.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(ProgramTable, ProgramDoubleClick,
                         ::testing::Values(DoubleClickCase{.name = "AnotherBodyCell",
                                                           .given = AsStarted,
                                                           .doubleClickOn = {2, 3},
                                                           .runs = {"pick", "recalc", "pick"}},
                                           DoubleClickCase{.name = "AHeaderCell",
                                                           .given = AsStarted,
                                                           .doubleClickOn = {3, 0},
                                                           .runs = {"pick", "recalc", "pick"}},
                                           DoubleClickCase{.name = "TheCurrentCellEditorClosed",
                                                           .given = ClickedOnce,
                                                           .doubleClickOn = kCurrent,
                                                           .runs = {"pick", "recalc"}},
                                           DoubleClickCase{.name = "TheCellWhoseEditorIsOpen",
                                                           .given = ClickedTwice,
                                                           .doubleClickOn = kCurrent,
                                                           .runs = {"recalc"}}),
                         NameOf<DoubleClickCase>);

// The starter table shipped with the program, with the window's start texts
// (9 m dish, Tsys 150 K given): a double-click on Cas A at 1296 MHz gives
// what a user works out by hand with the textbook formulas.
TEST(ProgramTable, StarterTableDoubleClickOnCasAAt1296GivesTheRiseWorkedByHand) {
  Session s(ReadFile(VANTIRO_RESOURCES "/rausch-start.txt"));
  const CellPosition casA1296{3, 1};
  ASSERT_EQ(s.CellText({0, 1}), "Cas A");
  ASSERT_EQ(s.CellText({3, 0}), "1296");
  s.DoubleClickCell(casA1296);
  EXPECT_TRUE(s.failures.shown.empty());
  EXPECT_EQ(s.window.caption, "TSYS by Orvel   Cas A QRG 1296");
  const std::string flux = s.CellText(casA1296);
  ASSERT_EQ(s.fields.Text(Slot::Edit3), flux);

  const double pi = 3.14159265358979;
  const double area = 0.55 * pi * 4.5 * 4.5;                          // m^2
  const double ta = std::stod(flux) * 1e-26 * area / (2 * 1.38e-23);  // K
  const double rise = 10 * std::log10((150 + ta) / 150);              // dB
  const double lambda = 300.0 / 1296;                                 // m
  const double gain = 10 * std::log10(0.45 * std::pow(pi * 9 / lambda, 2));
  const double beam = 70 * lambda / 9;  // degrees
  const auto number = [&](Slot slot) { return std::stod(s.fields.Text(slot)); };
  EXPECT_NEAR(number(Slot::Edit2), area, 5e-5);
  EXPECT_NEAR(number(Slot::Edit4), ta, 5e-5);
  EXPECT_NEAR(number(Slot::Edit1), rise, 6e-5);
  EXPECT_NEAR(number(Slot::Edit7), lambda, 5e-5);
  EXPECT_NEAR(number(Slot::Label12), gain, 5e-4);
  EXPECT_NEAR(number(Slot::Label13), beam, 5e-4);
  EXPECT_EQ(s.fields.Text(Slot::Edit5), "150");
  // As the program's contract gives them, epoch 2027 (1740 Jy).
  EXPECT_EQ(s.fields.Text(Slot::Edit2), "   34.9895");
  EXPECT_EQ(s.fields.Text(Slot::Edit4), "   22.0586");
  EXPECT_EQ(s.fields.Text(Slot::Edit1), "    0.5959");
  EXPECT_EQ(s.fields.Text(Slot::Edit7), "0.2315");
  EXPECT_EQ(s.fields.Text(Slot::Label13), "1.800");
  EXPECT_EQ(s.fields.Text(Slot::Label12), "38.270");
}

// --- activation ---------------------------------------------------------------------

TEST(ProgramActivation, FirstFocusLoadsTheTableWithEditingModeOn) {
  Session s;
  EXPECT_EQ(s.focusLog, (Log{"activated"}));
  EXPECT_EQ(s.CellText({0, 0}), "Fluss in Jy");
  EXPECT_EQ(s.CellText({5, 4}), "39.5");
  EXPECT_TRUE(s.program.Grid().EditingMode());
  EXPECT_FALSE(s.program.Grid().EditorOpen()) << "the table has no focus yet";
  EXPECT_TRUE(s.failures.shown.empty());
  // The table next gets the focus by the keyboard: its editor opens at once.
  s.gridView.focus = testing::RecordingGridView::Focus::Grid;
  s.program.Grid().FocusMoved(false, GridModel::FocusTarget::Grid);
  s.program.Grid().FocusEntered(FocusReason::Tab);
  EXPECT_TRUE(s.program.Grid().EditorOpen());
  EXPECT_EQ(s.gridView.editorText, "Cas A");
}

struct ReloadCase {
  const char* name;
  std::vector<ProgramWindow> focusGoesTo;  // after the table was edited
  bool reloads;
};

void PrintTo(const ReloadCase& c, std::ostream* out) { *out << c.name; }

class ProgramReload : public ::testing::TestWithParam<ReloadCase> {};

TEST_P(ProgramReload, WhenTheFocusComesBackFromTheInfoDialogOnly) {
  const ReloadCase& c = GetParam();
  Session s;
  s.EditCell({1, 1}, "bearbeitet");
  for (const ProgramWindow w : c.focusGoesTo) s.FocusOn(w);
  EXPECT_EQ(s.CellText({1, 1}), c.reloads ? "7500" : "bearbeitet");
  EXPECT_EQ(s.focusLog.back(), c.reloads ? "activated" : "-");
}

using W = ProgramWindow;

INSTANTIATE_TEST_SUITE_P(
    ProgramActivation, ProgramReload,
    ::testing::Values(
        ReloadCase{.name = "InfoDialogClosedDialogNoneMain",
                   .focusGoesTo = {W::InfoDialog, W::None, W::Main},
                   .reloads = true},
        ReloadCase{.name = "ClickIntoTheMainWindowFromTheDialog",
                   .focusGoesTo = {W::InfoDialog, W::Main},
                   .reloads = true},
        ReloadCase{.name = "DialogThenAnotherApplicationThenMain",
                   .focusGoesTo = {W::InfoDialog, W::None, W::Main},
                   .reloads = true},
        ReloadCase{.name = "AnotherApplicationAndBack",
                   .focusGoesTo = {W::None, W::Main},
                   .reloads = false},
        ReloadCase{
            .name = "AFailureBoxClosed", .focusGoesTo = {W::Other, W::Main}, .reloads = false},
        ReloadCase{.name = "WithinTheMainWindow", .focusGoesTo = {W::Main}, .reloads = false}),
    NameOf<ReloadCase>);

TEST(ProgramActivation, ReloadReplacesEditsWithTheFileAsItIsNow) {
  Session s;
  s.EditCell({2, 2}, "bearbeitet");
  std::string bytes = TableFileBytes();
  bytes.replace(bytes.find("Cas A"), 5, "Vela");
  WriteFile(kFluxTableFileName, bytes);
  s.program.Grid().SetEditingMode(false);
  s.program.Info1Click();
  s.FocusOn(ProgramWindow::InfoDialog);
  s.program.OKButtonClick();
  s.FocusOn(ProgramWindow::None);
  s.FocusOn(ProgramWindow::Main);
  EXPECT_EQ(s.CellText({0, 1}), "Vela");
  EXPECT_EQ(s.CellText({2, 2}), "4300");
  EXPECT_TRUE(s.program.Grid().EditingMode());
}

TEST(ProgramActivation, StartWithoutTheFileShowsOneFailureThenWorks) {
  Session s(std::nullopt);
  EXPECT_EQ(s.failures.shown, (std::vector<testing::ShownBox>{{"Vantiro", "E/A-Fehler 104."}}));
  EXPECT_TRUE(s.program.Grid().EditingMode()) << "editing mode is switched on before the load";
  EXPECT_EQ(s.CellText({0, 0}), "");
  // The window works: a key action runs.
  s.TypeInto(Slot::Edit3, "1000");
  EXPECT_EQ(s.program.KeyPress(Slot::Edit3, kEnter), FieldKeyOutcome::Beep);
  EXPECT_NE(s.fields.Text(Slot::Edit4), "4609");
  EXPECT_EQ(s.failures.shown.size(), 1u);
}

TEST(ProgramActivation, EveryActivationReportsAnUnreadableFileAgainAndKeepsTheCells) {
  Session s;
  std::remove(kFluxTableFileName);
  for (int round = 1; round <= 2; ++round) {
    s.FocusOn(ProgramWindow::InfoDialog);
    s.FocusOn(ProgramWindow::Main);
    EXPECT_EQ(s.failures.Texts(), Log(static_cast<std::size_t>(round), "E/A-Fehler 104."));
  }
  EXPECT_EQ(s.CellText({0, 1}), "Cas A") << "no cell changes when the file cannot be opened";
}

// The table file's reads: the first gives at most 40 bytes, every later one
// fails as a device error (1117) would.
int readsSoFar = 0;
#ifdef _WIN32
BOOL WINAPI ReadFailingAfter40Bytes(HANDLE file, LPVOID buffer, DWORD count, LPDWORD read,
                                    LPOVERLAPPED overlapped) {
  if (readsSoFar++ == 0) {
    return kSystemFileCalls.readFile(file, buffer, count < 40 ? count : 40, read, overlapped);
  }
  SetLastError(ERROR_IO_DEVICE);
  return FALSE;
}
#else
ssize_t ReadFailingAfter40Bytes(int fd, void* buffer, size_t count) {
  if (readsSoFar++ == 0) return kSystemFileCalls.read(fd, buffer, count < 40 ? count : 40);
  errno = EIO;
  return -1;
}
#endif

TEST(ProgramActivation, ALoadThatFailsPartWayShowsTheCellsReadBeforeIt) {
  Session s;
  s.EditCell({1, 1}, "bearbeitet");
  // The first 40 bytes hold the header row's first five cells, then the
  // read fails.
  std::string changed = TableFileBytes();
  changed.replace(0, changed.find('\r'), "Neu");
  WriteFile(kFluxTableFileName, changed);
  FileCalls failing = kSystemFileCalls;
#ifdef _WIN32
  failing.readFile = ReadFailingAfter40Bytes;
#else
  failing.read = ReadFailingAfter40Bytes;
#endif
  readsSoFar = 0;
  const ScopedFileCalls scope(failing);
  const int repaints = s.gridView.repaints;
  s.FocusOn(ProgramWindow::InfoDialog);
  s.FocusOn(ProgramWindow::Main);
  EXPECT_EQ(s.failures.Texts(), (Log{"E/A-Fehler 1117."}));
  EXPECT_GT(s.gridView.repaints, repaints) << "the grid shows the cells as they are";
  EXPECT_EQ(s.CellText({0, 0}), "Neu") << "read before the fault";
  EXPECT_EQ(s.CellText({1, 1}), "bearbeitet") << "not reached: the edit stays";
}

// --- the menu -----------------------------------------------------------------------

TEST(ProgramMenu, QuitSavesTheTableThenCloses) {
  Session s;
  s.EditCell({1, 1}, "42");
  s.program.Quit1Click();
  std::string expected = TableFileBytes();
  expected.replace(expected.find("7500"), 4, "42");
  EXPECT_EQ(ReadFile(kFluxTableFileName), expected);
  EXPECT_FALSE(s.window.open);
  EXPECT_EQ(s.window.calls.back(), "CloseWindow");
  EXPECT_TRUE(s.failures.shown.empty());
}

TEST(ProgramMenu, QuitWithoutTheFileFailsAndTheWindowStays) {
  Session s;
  std::remove(kFluxTableFileName);
  s.program.Quit1Click();
  EXPECT_EQ(s.failures.shown,
            (std::vector<testing::ShownBox>{{"Vantiro", "Datei nicht gefunden."}}));
  EXPECT_TRUE(s.window.open);
  EXPECT_EQ(ReadFile(kFluxTableFileName), "<missing>") << "no file is created";
}

// The names in the working folder that a save gave to another program's
// version of "rausch.txt".
std::vector<std::string> KeptVersions() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("rausch-andere-Fassung-", 0) == 0) names.push_back(name);
  }
  return names;
}

// Another program changes "rausch.txt" between the load and "&Quit": its
// version is kept beside the table byte for byte, the grid is saved, one
// box says where the other version is, and the window closes.
TEST(ProgramMenu, QuitKeepsAVersionThatAnotherProgramWroteAndSaysWhere) {
  struct Case {
    const char* what;
    std::function<std::string()> change;  // returns the other program's bytes
  };
  const Case cases[] = {
      {"edited, same size",
       [] {
         std::string bytes = TableFileBytes();
         bytes[bytes.find("7500")] = '8';
         WriteFile(kFluxTableFileName, bytes);
         return bytes;
       }},
      {"replaced by a rename",
       [] {
         const std::string bytes = "Neu\r\nvon\r\nHand\r\n";
         WriteFile("editor.tmp", bytes);
         std::filesystem::rename("editor.tmp", kFluxTableFileName);
         return bytes;
       }},
      {"a line appended",
       [] {
         const std::string bytes = TableFileBytes() + "angef\xFCgt\r\n";
         WriteFile(kFluxTableFileName, bytes);
         return bytes;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    s.EditCell({1, 1}, "42");
    const std::string other = c.change();
    s.program.Quit1Click();

    const std::vector<std::string> kept = KeptVersions();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFile(kept[0]), other);
    std::string expected = TableFileBytes();
    expected.replace(expected.find("7500"), 4, "42");
    EXPECT_EQ(ReadFile(kFluxTableFileName), expected);
    EXPECT_EQ(s.failures.shown,
              (std::vector<testing::ShownBox>{
                  {"Vantiro",
                   "\x84rausch.txt\x93 wurde von einem anderen Programm ge\xE4ndert; "
                   "dessen Fassung ist in \x84" +
                       kept[0] + "\x93 aufbewahrt."}}));
    EXPECT_FALSE(s.window.open);
  }
}

// The file as the program last saw it, by its load or its own last save,
// is no other program's: nothing is kept and no box is shown.
TEST(ProgramMenu, QuitOverTheFileAsLastLoadedOrSavedKeepsNothing) {
  Session s;
  s.program.Quit1Click();
  s.EditCell({1, 1}, "42");
  s.program.Quit1Click();
  EXPECT_TRUE(KeptVersions().empty());
  EXPECT_TRUE(s.failures.shown.empty());
  std::string expected = TableFileBytes();
  expected.replace(expected.find("7500"), 4, "42");
  EXPECT_EQ(ReadFile(kFluxTableFileName), expected);
}

// The failure box of a "&Quit" refused because the last load failed with `code`.
std::string NotSavedText(int code) {
  return "Die Tabelle wurde nicht gespeichert, weil \x84rausch.txt\x93 nicht gelesen werden "
         "konnte (E/A-Fehler " +
         std::to_string(code) + ")";
}

// The table file's calls with reads that fail after the first 40 bytes.
const FileCalls& FailingReads() {
  static const FileCalls calls = [] {
    FileCalls failing = kSystemFileCalls;
#ifdef _WIN32
    failing.readFile = ReadFailingAfter40Bytes;
#else
    failing.read = ReadFailingAfter40Bytes;
#endif
    return failing;
  }();
  return calls;
}

// The bytes of a table another program wrote.
std::string OtherTableBytes() {
  return testing::TableFileBytes(testing::kTestTable).replace(0, 1, "X");
}

struct UnreadTableCase {
  const char* name;
  // Makes the next load fail; `scope` holds stand-in file calls for it.
  std::function<void(std::optional<ScopedFileCalls>& scope)> spoil;
  int code;  // the failed load's
  // What happens to the file between the failed load and "&Quit".
  std::function<void()> meanwhile = [] {};
};

void PrintTo(const UnreadTableCase& c, std::ostream* out) { *out << c.name; }

class ProgramQuit : public ::testing::TestWithParam<UnreadTableCase> {};

// A load that could not read the file whole leaves a table that is not the
// file's: "&Quit" then writes nothing, shows one box with the load's code
// and leaves the window open, until a later activation loads the file.
TEST_P(ProgramQuit, NeverWritesOverATableTheLastLoadCouldNotRead) {
  const UnreadTableCase& c = GetParam();
  Session s;
  {
    std::optional<ScopedFileCalls> scope;
    c.spoil(scope);
    s.FocusOn(ProgramWindow::InfoDialog);
    s.FocusOn(ProgramWindow::Main);
  }
  ASSERT_EQ(s.failures.shown.size(), 1u);
  c.meanwhile();
  const std::string before = ReadFile(kFluxTableFileName);
  s.program.Quit1Click();
  s.program.Quit1Click();
  EXPECT_EQ(s.failures.Texts(),
            (Log{s.failures.Texts()[0], NotSavedText(c.code), NotSavedText(c.code)}));
  EXPECT_EQ(ReadFile(kFluxTableFileName), before);
  EXPECT_TRUE(s.window.open);

  // A load that reads the file whole lets "&Quit" save again.
  std::filesystem::remove_all(kFluxTableFileName);
  WriteFile(kFluxTableFileName, TableFileBytes());
  s.FocusOn(ProgramWindow::InfoDialog);
  s.FocusOn(ProgramWindow::Main);
  s.EditCell({1, 1}, "42");
  s.program.Quit1Click();
  EXPECT_EQ(s.failures.shown.size(), 3u);
  EXPECT_FALSE(s.window.open);
  EXPECT_NE(ReadFile(kFluxTableFileName).find("\r\n42\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    ProgramMenu, ProgramQuit,
    ::testing::Values(UnreadTableCase{
                          .name = "MissingThenWrittenByAnotherProgram",
                          .spoil = [](auto&) { std::remove(kFluxTableFileName); },
                          .code = 104,
                          .meanwhile = [] { WriteFile(kFluxTableFileName, OtherTableBytes()); }},
                      UnreadTableCase{.name = "MoreThan1MiBOfText",
                                      .spoil =
                                          [](auto&) {
                                            WriteFile(kFluxTableFileName,
                                                      std::string(kMaxTableTextBytes + 1, 'x'));
                                          },
                                      .code = 223},
                      UnreadTableCase{.name = "AFolderInItsPlaceThenAFile",
                                      .spoil =
                                          [](auto&) {
                                            std::remove(kFluxTableFileName);
                                            std::filesystem::create_directory(kFluxTableFileName);
                                          },
                                      .code = 222,
                                      .meanwhile =
                                          [] {
                                            std::filesystem::remove(kFluxTableFileName);
                                            WriteFile(kFluxTableFileName, OtherTableBytes());
                                          }},
                      UnreadTableCase{.name = "AReadThatFailsPartWay",
                                      .spoil =
                                          [](auto& scope) {
                                            readsSoFar = 0;
                                            scope.emplace(FailingReads());
                                          },
                                      .code = 1117}),
    NameOf<UnreadTableCase>);

// Before the first load the table is empty, not the file's.
TEST(ProgramMenu, QuitBeforeTheFirstLoadWritesNothing) {
  testing::ScratchWorkingFolder folder;
  WriteFile(kFluxTableFileName, TableFileBytes());
  testing::RecordingFailureBox failures;
  testing::QueuedEvents events;
  Program program(failures, events);
  MemoryFormFields fields;
  testing::RecordingMainWindow window;
  program.AttachMainWindow(&fields, &window);
  program.Quit1Click();
  EXPECT_EQ(failures.Texts(), Log{NotSavedText(104)});
  EXPECT_EQ(ReadFile(kFluxTableFileName), TableFileBytes());
  EXPECT_TRUE(window.open);
}

// A table missing at start: "&Quit" fails as a save of a missing file does,
// and creates none.
TEST(ProgramMenu, QuitAfterAStartWithoutTheFileReportsItMissingAndCreatesNone) {
  Session s(std::nullopt);
  s.program.Quit1Click();
  EXPECT_EQ(s.failures.Texts(), (Log{"E/A-Fehler 104.", "Datei nicht gefunden."}));
  EXPECT_EQ(ReadFile(kFluxTableFileName), "<missing>");
  EXPECT_TRUE(s.window.open);
}

TEST(ProgramMenu, StrahlenflussTogglesTheTableThenSetsTheWidth) {
  Session s;
  for (int i = 0; i < 3; ++i) s.program.N1Click();
  EXPECT_EQ(s.window.calls, (Log{"HideTable", "SetOuterWidth 285", "ShowTable", "SetOuterWidth 760",
                                 "HideTable", "SetOuterWidth 285"}));
  // Hidden, the table is still saved by "&Quit".
  s.EditCell({1, 1}, "42");
  s.program.Quit1Click();
  EXPECT_NE(ReadFile(kFluxTableFileName).find("42\r\n"), std::string::npos);
}

// --- the info dialog ---------------------------------------------------------------------

TEST(ProgramInfoDialog, InfoShowsItOkHidesItAndHandsTheFocusBack) {
  struct Case {
    const char* name;
    ProgramWindow focusedAtOk;
    bool handsBack;
  };
  const Case cases[] = {
      {.name = "the dialog has the focus",
       .focusedAtOk = ProgramWindow::InfoDialog,
       .handsBack = true},
      {.name = "no window of the program has it",
       .focusedAtOk = ProgramWindow::None,
       .handsBack = true},
      {.name = "the main window has it", .focusedAtOk = ProgramWindow::Main, .handsBack = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.program.Info1Click();
    EXPECT_TRUE(s.dialog.shown);
    s.program.Info1Click();  // while open: only brought to the front
    s.FocusOn(ProgramWindow::InfoDialog);
    s.FocusOn(c.focusedAtOk);
    s.program.OKButtonClick();
    EXPECT_FALSE(s.dialog.shown);
    EXPECT_EQ(s.dialog.calls, (Log{"Centre", "Show", "BringToFront", "BringToFront", "Hide"}));
    EXPECT_EQ(!s.window.calls.empty() && s.window.calls.back() == "Activate", c.handsBack);
  }
}

// Centred on its first showing only; later where the user left it, and a
// minimised dialog is restored there.
TEST(ProgramInfoDialog, ComesBackWhereItWasLeftAndFromMinimised) {
  Session s;
  s.program.Info1Click();
  s.dialog.place = {40, 50};  // moved by the user
  s.program.OKButtonClick();
  s.program.Info1Click();
  s.dialog.minimised = true;
  s.program.Info1Click();
  EXPECT_EQ(s.dialog.calls, (Log{"Centre", "Show", "BringToFront", "Hide", "MoveTo 40,50", "Show",
                                 "BringToFront", "Restore", "BringToFront"}));
  EXPECT_EQ(s.dialog.place, (ScreenPoint{40, 50}));
}

TEST(ProgramMenu, EachCommandRunsItsClick) {
  Session s;
  s.program.Command(design::MenuCommand::N1);
  EXPECT_FALSE(s.window.tableShown);
  s.program.Command(design::MenuCommand::Info1);
  EXPECT_TRUE(s.dialog.shown);
  s.program.Command(design::MenuCommand::Quit1);
  EXPECT_FALSE(s.window.open);
  EXPECT_EQ(ReadFile(kFluxTableFileName), TableFileBytes());
}

// A posted FormActivate that comes after the program has gone does nothing.
TEST(ProgramActivation, PostedActivationOfAProgramThatIsGoneDoesNothing) {
  testing::ScratchWorkingFolder folder;
  testing::RecordingFailureBox failures;
  testing::QueuedEvents events;
  {
    Program program(failures, events);
    program.FocusWindowChanged(ProgramWindow::Main);
  }
  ASSERT_EQ(events.tasks.size(), 1u);
  events.RunPosted();
  EXPECT_TRUE(failures.shown.empty()) << "no load of the missing table was tried";
}

TEST(ProgramInfoDialog, LinkOpensHttpAndTheCaptionExactly) {
  Session s;
  s.program.Label6Click();
  s.dialog.label6 = "radio.example.org";
  s.program.Label6Click();
  EXPECT_EQ(s.dialog.opened, (Log{"http://www.vantiro.invalid", "http://radio.example.org"}));
  EXPECT_TRUE(s.failures.shown.empty());
}

TEST(ProgramViews, EntriesOfADetachedWindowRunNothing) {
  testing::ScratchWorkingFolder folder;
  WriteFile(kFluxTableFileName, TableFileBytes());
  testing::RecordingFailureBox failures;
  testing::QueuedEvents events;
  Program program(failures, events);
  EXPECT_EQ(program.KeyPress(Slot::Edit6, kEnter), FieldKeyOutcome::Beep);
  program.Quit1Click();
  program.N1Click();
  program.Info1Click();
  program.OKButtonClick();
  program.Label6Click();
  program.StringGrid1MouseUp(MouseButton::Left, {}, 10, 10);
  program.stringGrid1dbClick();
  EXPECT_TRUE(failures.shown.empty());
  EXPECT_EQ(ReadFile(kFluxTableFileName), TableFileBytes());
  // The calculator's start values are there before any window.
  EXPECT_EQ(program.State().antennaTemperatureText, "18364.1304");
}

}  // namespace
}  // namespace vantiro
