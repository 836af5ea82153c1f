// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows program itself, vantiro.exe, on Wine's display: started in a
// scratch working folder and driven with real input. What the entries of the
// program do is tested headless (tests/app/); here the Win32 events must
// reach the right entries, and the parts of the Windows program of its own
// must hold: places and scaling, tab order, the task-bar entry, the failure
// box, the regional decimal mark. Results are compared with the same actions
// run on MemoryFormFields.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "app/failure_report.h"
#include "app/grid_geometry.h"
#include "app/program.h"
#include "app/window_design.h"
#include "calc/actions.h"
#include "calc/form_fields.h"
#include "fluxtable/flux_table_file.h"
#include "tests/app/fake_views.h"
#include "tests/app/reference_calculator.h"
#include "tests/app/written_result_cases.h"
#include "tests/win32/program_driver.h"
#include "win32/application_window.h"
#include "win32/control_fields.h"
#include "win32/control_ids.h"
#include "win32/dpi.h"
#include "win32/field_face.h"
#include "win32/main_window.h"
#include "win32/window_focus.h"

namespace vantiro {
namespace {

using testing::Button;
using testing::PressKey;
using testing::ProgramUnderTest;
using testing::ReadFile;
using testing::Reference;
using testing::ScreenPoint;
using testing::TextOf;
using testing::Texts;
using testing::WaitUntil;
using testing::WideTextOf;
using win32::Dpi;

constexpr char kProgram[] = VANTIRO_PROGRAM;

// The table of the tests' "rausch.txt".
constexpr const auto& kTable = testing::kTestTable;

std::string TableFile() { return testing::TableFileBytes(kTable); }

Texts TextsOf(const ProgramUnderTest& program) {
  Texts texts;
  for (std::size_t i = 0; i < kSlotCount; ++i) texts[i] = program.Text(static_cast<Slot>(i));
  return texts;
}

// A rectangle as left, top, right, bottom.
using Box = std::array<long, 4>;

Box Rect(long left, long top, long right, long bottom) { return {left, top, right, bottom}; }
Box BoxOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// A window's outer rectangle on the screen.
Box OuterOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return BoxOf(r);
}

// A control's rectangle in its parent's client area.
Box PlaceOf(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return BoxOf(r);
}

// A value under HKEY_CURRENT_USER that the program reads, set for a test and
// removed again afterwards (Wine's prefix is shared by the display tests).
class UserSetting {
 public:
  UserSetting(const wchar_t* key, const wchar_t* name) : key_(key), name_(name) {}
  UserSetting(const UserSetting&) = delete;
  UserSetting& operator=(const UserSetting&) = delete;
  ~UserSetting() { RegDeleteKeyValueW(HKEY_CURRENT_USER, key_, name_); }

  void Set(const std::wstring& text) {
    RegSetKeyValueW(HKEY_CURRENT_USER, key_, name_, REG_SZ, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  void Set(DWORD number) {
    RegSetKeyValueW(HKEY_CURRENT_USER, key_, name_, REG_DWORD, &number, sizeof number);
  }

 private:
  const wchar_t* key_;
  const wchar_t* name_;
};

// Where this program, started as the web browser, writes what it was given.
constexpr char kOpenedFile[] = "opened-address.txt";
constexpr char kBrowserOption[] = "--stand-in-browser";

// Makes this test program the shell's "open" of http addresses, and undoes
// it at the end.
class BrowserStandIn {
 public:
  BrowserStandIn() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    saved_ = Command();
    const std::wstring command =
        L"\"" + std::wstring(self) + L"\" " + win32::Widen(kBrowserOption) + L" \"%1\"";
    SetCommand(command);
  }
  BrowserStandIn(const BrowserStandIn&) = delete;
  BrowserStandIn& operator=(const BrowserStandIn&) = delete;
  ~BrowserStandIn() { SetCommand(saved_); }

 private:
  static constexpr wchar_t kKey[] = L"http\\shell\\open\\command";
  static std::wstring Command() {
    wchar_t value[1024] = {};
    DWORD size = sizeof value;
    RegGetValueW(HKEY_CLASSES_ROOT, kKey, nullptr, RRF_RT_REG_SZ, nullptr, value, &size);
    return value;
  }
  static void SetCommand(const std::wstring& command) {
    RegSetKeyValueW(HKEY_CLASSES_ROOT, kKey, nullptr, REG_SZ, command.c_str(),
                    static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
  }
  std::wstring saved_;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteFile(kFluxTableFileName, TableFile());
    decimalSeparator_.Set(L".");
    pixelsPerInch_.Set(96);
  }

  // The centre of a cell of the unscrolled table, on the screen.
  static POINT CellPoint(const ProgramUnderTest& program, CellPosition cell, Dpi dpi = Dpi()) {
    const PixelRect r = CellGeometry(cell, {});
    return ScreenPoint(program.Grid(), dpi.Scale(r.left + r.width / 2),
                       dpi.Scale(r.top + r.height / 2));
  }

  // The failure box the program shows now: its text, after checking its
  // caption and its stop icon and that the program's other windows are
  // disabled; Enter closes it.
  static std::optional<std::string> CloseFailureBox(const ProgramUnderTest& program) {
    HWND box = nullptr;
    if (!WaitUntil([&] { return (box = program.MessageBox()) != nullptr; })) return std::nullopt;
    EXPECT_EQ(WideTextOf(box), L"Vantiro");
    EXPECT_EQ(GetWindow(box, GW_OWNER), program.Main());
    EXPECT_FALSE(IsWindowEnabled(program.Main()));
    EXPECT_FALSE(IsWindowEnabled(program.FindWindowOfClass(win32::kApplicationClass)));
    EXPECT_TRUE(ShowsStopIcon(box));
    const std::string text = TextOf(GetDlgItem(box, 0xFFFF));
    PressKey(VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(program.Main()) != FALSE; }));
    return text;
  }

  // The box's icon is the stop sign: its icon control shows red.
  static bool ShowsStopIcon(HWND box) {
    HWND icon = nullptr;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) icon = child;
    }
    if (icon == nullptr) return false;
    return WaitUntil([&] {
      RECT r{};
      GetWindowRect(icon, &r);
      HDC screen = GetDC(nullptr);
      int red = 0;
      for (int y = r.top; y < r.bottom; y += 2) {
        for (int x = r.left; x < r.right; x += 2) {
          const COLORREF c = GetPixel(screen, x, y);
          if (GetRValue(c) > 180 && GetGValue(c) < 90 && GetBValue(c) < 90) ++red;
        }
      }
      ReleaseDC(nullptr, screen);
      return red > 20;
    });
  }

  testing::ScratchWorkingFolder folder_;
  UserSetting decimalSeparator_{L"Control Panel\\International", L"sDecimal"};
  UserSetting pixelsPerInch_{L"Control Panel\\Desktop", L"LogPixels"};
};

TEST_F(WindowTest, StartsAtItsPlaceWithItsTextsAndOneTaskBarEntry) {
  ProgramUnderTest program(kProgram);
  ASSERT_TRUE(program.Started());
  const HWND main = program.Main();

  EXPECT_EQ(OuterOf(main), Rect(234, 135, 234 + 737, 135 + 331));
  EXPECT_EQ(WideTextOf(main), L"TSYS  by Orvel");
  EXPECT_EQ(program.FocusedWindow(), program.Slot(Slot::Edit6));
  for (std::size_t i = 0; i < kSlotCount; ++i) {
    const auto slot = static_cast<Slot>(i);
    EXPECT_EQ(program.Text(slot), SlotStartText(slot)) << SlotName(slot);
  }
  EXPECT_FALSE(IsWindowVisible(program.Slot(Slot::Label1)));
  EXPECT_FALSE(IsWindowVisible(program.Slot(Slot::Label6)));
  EXPECT_TRUE(IsWindowVisible(program.Slot(Slot::Label12)));

  for (const design::EditField& field : design::kEditFields) {
    const HWND edit = program.Slot(field.slot);
    EXPECT_EQ((GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) != 0, field.readOnly)
        << SlotName(field.slot);
  }
  // Screen readers name each field by the label right before it.
  for (const design::NameLabel& label : design::kNameLabels) {
    EXPECT_EQ(TextOf(GetWindow(program.Slot(label.names), GW_HWNDPREV)), label.caption)
        << label.name;
  }
  EXPECT_EQ(PlaceOf(program.Slot(Slot::Edit6)), Rect(168, 8, 168 + 73, 8 + 24));
  EXPECT_EQ(PlaceOf(program.Slot(Slot::Edit7)), Rect(168, 152, 168 + 73, 152 + 24));
  EXPECT_EQ(PlaceOf(program.Grid()), Rect(272, 8, 272 + 449, 8 + 241));
  EXPECT_EQ(PlaceOf(program.Control(win32::kRadioButton2Id)), Rect(248, 112, 265, 129));
  EXPECT_EQ(SendMessageW(program.Control(win32::kRadioButton1Id), BM_GETCHECK, 0, 0), BST_CHECKED);

  // The typing limit of Edit1 is the user's only: a written text stays whole.
  const HWND edit1 = program.Slot(Slot::Edit1);
  EXPECT_EQ(SendMessageW(edit1, EM_GETLIMITTEXT, 0, 0), 10);
  SendMessageW(edit1, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"-49000.1234567"));
  EXPECT_EQ(program.Text(Slot::Edit1), "-49000.1234567");

  // One entry in the task bar and the switcher: the application window,
  // titled "Vantiro", owns both windows, which have none of their own.
  const HWND application = program.FindWindowOfClass(win32::kApplicationClass);
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(WideTextOf(application), L"Vantiro");
  EXPECT_TRUE(IsWindowVisible(application));
  EXPECT_EQ(GetWindow(main, GW_OWNER), application);
  EXPECT_EQ(GetWindow(program.InfoDialog(), GW_OWNER), application);
  int entries = 0;
  for (const wchar_t* name :
       {win32::kApplicationClass, win32::kMainWindowClass, win32::kInfoDialogClass}) {
    for (HWND window : program.WindowsOfClass(name)) {
      const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
      const bool listed = IsWindowVisible(window) && (exStyle & WS_EX_TOOLWINDOW) == 0 &&
                          (GetWindow(window, GW_OWNER) == nullptr || (exStyle & WS_EX_APPWINDOW));
      entries += listed ? 1 : 0;
    }
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(WindowTest, TabFollowsTheDesignedOrderAndReachesTheCheckedRadioButtonOnly) {
  ProgramUnderTest program(kProgram);
  ASSERT_TRUE(program.Started());
  const auto expectFocusAfter = [&](std::initializer_list<WORD> modifiers, HWND expected,
                                    const char* name) {
    PressKey(VK_TAB, modifiers);
    // The table's cell editor is the table (editing mode is on after the
    // start, so Tab into the table opens it).
    EXPECT_TRUE(WaitUntil([&] {
      const HWND focused = program.FocusedWindow();
      return focused == expected || (expected == program.Grid() && IsChild(expected, focused));
    })) << name;
  };
  for (Slot slot : {Slot::Edit2, Slot::Edit3, Slot::Edit4, Slot::Edit1, Slot::Edit5}) {
    expectFocusAfter({}, program.Slot(slot), SlotName(slot).data());
  }
  expectFocusAfter({}, program.Grid(), "StringGrid1");
  // Tab moves the table's current cell and stays in the table.
  expectFocusAfter({}, program.Grid(), "StringGrid1 again");

  ASSERT_TRUE(program.ClickInto(program.Slot(Slot::Edit6)));
  expectFocusAfter({VK_SHIFT}, program.Slot(Slot::Edit7), "Edit7");
  expectFocusAfter({VK_SHIFT}, program.Control(win32::kRadioButton1Id), "RadioButton1");
  expectFocusAfter({VK_SHIFT}, program.Grid(), "StringGrid1 from behind");

  // With RadioButton2 checked by a click, Tab reaches it instead.
  ASSERT_TRUE(program.ClickInto(program.Control(win32::kRadioButton2Id)));
  // The click is whole once the release is handled, after the focus moved.
  EXPECT_TRUE(WaitUntil([&] {
    return SendMessageW(program.Control(win32::kRadioButton1Id), BM_GETCHECK, 0, 0) ==
           BST_UNCHECKED;
  }));
  ASSERT_TRUE(program.ClickInto(program.Slot(Slot::Edit6)));
  expectFocusAfter({VK_SHIFT}, program.Slot(Slot::Edit7), "Edit7");
  expectFocusAfter({VK_SHIFT}, program.Control(win32::kRadioButton2Id), "RadioButton2");
}

// Each field's Enter runs its own action; Edit4 and Edit7 have none. Edit1
// takes ten typed characters at most.
TEST_F(WindowTest, EnterInEachFieldRunsItsOwnAction) {
  ProgramUnderTest program(kProgram);
  ASSERT_TRUE(program.Started());
  Reference reference;

  const HWND edit1 = program.Slot(Slot::Edit1);
  ASSERT_TRUE(program.ClickInto(edit1));
  PressKey(VK_END);
  testing::TypeText(L"123456789012");
  ASSERT_TRUE(program.TabOutOf(edit1));
  EXPECT_EQ(program.Text(Slot::Edit1), "2123456789");
  reference.fields.SetText(Slot::Edit1, "2123456789");

  // A pick first, so that the beam figures have a frequency.
  testing::Click(CellPoint(program, {3, 1}));
  reference.Pick({3, 1});
  ASSERT_TRUE(WaitUntil([&] { return TextsOf(program) == testing::TextsOf(reference.fields); }));

  struct Case {
    Slot field;
    void (Actions::*action)(char);
  };
  const Case cases[] = {
      {Slot::Edit6, &Actions::Edit6KeyPress}, {Slot::Edit2, &Actions::Edit2KeyPress},
      {Slot::Edit3, &Actions::Edit3KeyPress}, {Slot::Edit1, &Actions::Edit1KeyPress},
      {Slot::Edit5, &Actions::Edit5KeyPress},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SlotName(c.field));
    ASSERT_TRUE(program.ClickInto(program.Slot(c.field)));
    PressKey(VK_RETURN);
    const std::optional<std::string> failure =
        reference.Run([&] { (reference.actions.*c.action)(kEnter); });
    if (failure) {
      EXPECT_EQ(CloseFailureBox(program), FailureText(*failure));
    }
    EXPECT_TRUE(WaitUntil([&] { return TextsOf(program) == testing::TextsOf(reference.fields); }));
  }

  const Texts before = TextsOf(program);
  for (Slot field : {Slot::Edit4, Slot::Edit7}) {
    ASSERT_TRUE(program.ClickInto(program.Slot(field)));
    PressKey(VK_RETURN);
    ASSERT_TRUE(program.TabOutOf(program.Slot(field)));
    EXPECT_EQ(TextsOf(program), before) << SlotName(field);
  }
}

TEST_F(WindowTest, DoubleClickRecalculatesWithEitherRadioButton) {
  ProgramUnderTest program(kProgram);
  ASSERT_TRUE(program.Started());
  Reference reference;
  const auto doubleClick = [&](CellPosition cell) {
    testing::DoubleClick(CellPoint(program, cell));
    // Release, double-click, release: a cell that is not the current one.
    reference.Pick(cell);
    EXPECT_EQ(reference.Run([&] { reference.actions.stringGrid1dbClick(); }), std::nullopt);
    reference.Pick(cell);
    EXPECT_TRUE(WaitUntil([&] { return TextsOf(program) == testing::TextsOf(reference.fields); }));
    EXPECT_EQ(TextOf(program.Main()), reference.caption.caption);
  };
  doubleClick({3, 2});
  const HWND radioButton2 = program.Control(win32::kRadioButton2Id);
  ASSERT_TRUE(program.ClickInto(radioButton2));
  // The release checks it.
  ASSERT_TRUE(
      WaitUntil([&] { return SendMessageW(radioButton2, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
  reference.fields.SetRadioButton2Checked(true);
  doubleClick({5, 3});
}

// A left press in the table holds the mouse: its release picks wherever the
// pointer is; off the cells it fails, and the failure box belongs to the
// program.
TEST_F(WindowTest, ReleasePicksWhereverThePointerGoes) {
  ProgramUnderTest program(kProgram);
  ASSERT_TRUE(program.Started());
  Reference reference;

  testing::Click(CellPoint(program, {2, 3}), Button::Right);
  reference.Pick({2, 3});
  EXPECT_TRUE(WaitUntil([&] { return TextsOf(program) == testing::TextsOf(reference.fields); }));

  const POINT column4 = CellPoint(program, {4, 1});
  const auto drag = [&](POINT to, CellPosition from) {
    testing::SendButton(Button::Left, false, CellPoint(program, from));
    // The table holds the mouse once it has the press.
    EXPECT_TRUE(WaitUntil([&] { return program.CaptureWindow() == program.Grid(); }));
    testing::MoveTo(to);
    testing::SendButton(Button::Left, true, to);
  };
  drag({column4.x, column4.y - 100}, {1, 2});  // above the table
  reference.Pick({4, 0});
  EXPECT_TRUE(WaitUntil([&] { return TextOf(program.Main()) == reference.caption.caption; }));
  EXPECT_EQ(TextsOf(program), testing::TextsOf(reference.fields));

  // The table on disk changes; closing the failure box must not reload it.
  testing::TableRows changed = kTable;
  changed[1][1] = "1111";
  testing::WriteFile(kFluxTableFileName, testing::TableFileBytes(changed));
  const Texts before = TextsOf(program);
  // Pressed in another cell, or the press would be a double-click.
  drag(ScreenPoint(program.Grid(), -40, 60), {2, 4});  // left of the table
  EXPECT_EQ(CloseFailureBox(program),
            "Der Index der Liste \xFC"
            "berschreitet das Maximum (-1)");
  EXPECT_EQ(TextsOf(program), before);
  testing::Click(CellPoint(program, {1, 1}));
  EXPECT_TRUE(WaitUntil([&] { return program.Text(Slot::Edit3) == "7500"; }));
}

TEST_F(WindowTest, StartWithoutTheTableShowsOneFailureBoxAndTheWindowWorks) {
  Reference reference;
  DeleteFileW(L"rausch.txt");
  ProgramUnderTest program(kProgram);
  ASSERT_TRUE(program.Started());
  // The load's first read fails, the file not being open.
  EXPECT_EQ(CloseFailureBox(program), "E/A-Fehler 104.");
  ASSERT_TRUE(program.ClickInto(program.Slot(Slot::Edit5)));
  PressKey(VK_RETURN);
  EXPECT_EQ(reference.Run([&] { reference.actions.Edit5KeyPress(kEnter); }), std::nullopt);
  EXPECT_TRUE(WaitUntil([&] { return TextsOf(program) == testing::TextsOf(reference.fields); }));
  EXPECT_EQ(program.MessageBox(), nullptr);
}

// "&Info" shows the dialog modeless, centred, with the focus on OK; Esc
// leaves it, Enter hides it, and the main window's activation then loads the
// table again; coming back from another program does not.
TEST_F(WindowTest, InfoDialogAndTheActivationThatReloadsTheTable) {
  ProgramUnderTest program(kProgram);
  ASSERT_TRUE(program.Started());
  const HWND dialog = program.InfoDialog();
  PressKey('I', {VK_MENU});
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(dialog) != FALSE; }));
  EXPECT_EQ(WideTextOf(dialog), L"Infos");
  EXPECT_TRUE(WaitUntil([&] { return program.FocusedWindow() == GetDlgItem(dialog, IDOK); }));
  RECT client{};
  GetClientRect(dialog, &client);
  EXPECT_EQ(BoxOf(client), Rect(0, 0, 388, 258));
  const Box outer = OuterOf(dialog);
  EXPECT_NEAR((outer[0] + outer[2]) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((outer[1] + outer[3]) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  const HWND label6 = GetDlgItem(GetDlgItem(dialog, win32::kPanel1Id), win32::kInfoLabelBase + 6);
  EXPECT_EQ(TextOf(label6), "www.vantiro.invalid");

  testing::TableRows changed = kTable;
  changed[1][3] = "1234";
  testing::WriteFile(kFluxTableFileName, testing::TableFileBytes(changed));
  const Texts before = TextsOf(program);
  PressKey(VK_ESCAPE);  // nothing
  PressKey(VK_RETURN);  // OK; had Esc hidden the dialog, Edit6 would have run
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(dialog); }));
  EXPECT_TRUE(WaitUntil([&] { return program.ActiveWindow() == program.Main(); }));
  EXPECT_EQ(TextsOf(program), before);
  testing::Click(CellPoint(program, {3, 1}));
  EXPECT_TRUE(WaitUntil([&] { return program.Text(Slot::Edit3) == "1234"; }));

  // Another program's window takes the focus and gives it back.
  changed[1][3] = "4321";
  testing::WriteFile(kFluxTableFileName, testing::TableFileBytes(changed));
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50,
                               nullptr, nullptr, nullptr, nullptr);
  SetForegroundWindow(other);
  EXPECT_TRUE(WaitUntil([&] { return program.ActiveWindow() == nullptr; }));
  ASSERT_TRUE(program.ClickInto(program.Slot(Slot::Edit6)));
  EXPECT_TRUE(WaitUntil([&] { return program.ActiveWindow() == program.Main(); }));
  testing::Click(CellPoint(program, {3, 1}));
  ASSERT_TRUE(program.ClickInto(program.Slot(Slot::Edit6)));
  EXPECT_EQ(program.Text(Slot::Edit3), "1234");
  DestroyWindow(other);

  // Moved and closed with Alt+F4, the dialog comes back where it was left.
  PressKey('I', {VK_MENU});
  ASSERT_TRUE(WaitUntil([&] { return program.ActiveWindow() == dialog; }));
  SetWindowPos(dialog, nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  PressKey(VK_F4, {VK_MENU});
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(dialog); }));
  PressKey('I', {VK_MENU});
  ASSERT_TRUE(WaitUntil([&] { return program.ActiveWindow() == dialog; }));
  EXPECT_EQ(OuterOf(dialog)[0], 40);
  EXPECT_EQ(OuterOf(dialog)[1], 50);

  // A click into the main window while the dialog has the focus activates
  // it (and reloads the table); a failure there disables the open dialog too.
  testing::SendButton(Button::Left, false, CellPoint(program, {1, 3}));
  ASSERT_TRUE(WaitUntil([&] { return program.CaptureWindow() == program.Grid(); }));
  EXPECT_EQ(program.ActiveWindow(), program.Main());
  const POINT leftOfTable = ScreenPoint(program.Grid(), -40, 60);
  testing::MoveTo(leftOfTable);
  testing::SendButton(Button::Left, true, leftOfTable);
  ASSERT_TRUE(WaitUntil([&] { return program.MessageBox() != nullptr; }));
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_FALSE(IsWindowEnabled(dialog));
  EXPECT_TRUE(CloseFailureBox(program).has_value());
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(dialog) != FALSE; }));
}

// A click on the link hands "http://" and its caption to the shell's "open",
// here to this test program standing in for the web browser.
TEST_F(WindowTest, TheLinkGoesToTheShell) {
  const BrowserStandIn browser;
  ProgramUnderTest program(kProgram);
  ASSERT_TRUE(program.Started());
  const HWND dialog = program.InfoDialog();
  PressKey('I', {VK_MENU});
  ASSERT_TRUE(WaitUntil([&] { return program.ActiveWindow() == dialog; }));
  const HWND label6 = GetDlgItem(GetDlgItem(dialog, win32::kPanel1Id), win32::kInfoLabelBase + 6);
  RECT r{};
  GetClientRect(label6, &r);
  testing::Click(ScreenPoint(label6, r.right / 2, r.bottom / 2));
  EXPECT_TRUE(WaitUntil([&] { return ReadFile(kOpenedFile) == "http://www.vantiro.invalid"; }))
      << ReadFile(kOpenedFile);
  EXPECT_TRUE(IsWindowVisible(dialog));
}

// An edited cell, then "&Quit": the table is written and the program ends;
// Alt+F4 ends it without writing.
TEST_F(WindowTest, QuitSavesTheTableAndAltF4DoesNot) {
  testing::TableRows edited = kTable;
  edited[2][1] = "777";
  {
    ProgramUnderTest program(kProgram);
    ASSERT_TRUE(program.Started());
    testing::Click(CellPoint(program, {1, 2}));
    PressKey(VK_F2);
    const HWND editor = GetDlgItem(program.Grid(), win32::kCellEditorId);
    ASSERT_TRUE(WaitUntil([&] { return program.FocusedWindow() == editor; }));
    testing::TypeText(L"777");
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(editor); }));
    PressKey('Q', {VK_MENU});
    EXPECT_EQ(program.WaitForExit(), 0);
  }
  EXPECT_EQ(ReadFile(kFluxTableFileName), testing::TableFileBytes(edited));
  {
    ProgramUnderTest program(kProgram);
    ASSERT_TRUE(program.Started());
    testing::Click(CellPoint(program, {2, 2}));
    PressKey(VK_F2);
    testing::TypeText(L"888");
    PressKey(VK_RETURN);
    PressKey(VK_F4, {VK_MENU});
    EXPECT_EQ(program.WaitForExit(), 0);
  }
  EXPECT_EQ(ReadFile(kFluxTableFileName), testing::TableFileBytes(edited));
}

TEST_F(WindowTest, QuitWhileAnotherProgramHoldsTheTableOpenFailsWithCode32) {
  ProgramUnderTest program(kProgram);
  ASSERT_TRUE(program.Started());
  HANDLE held = CreateFileW(L"rausch.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  PressKey('Q', {VK_MENU});
  EXPECT_EQ(CloseFailureBox(program), "E/A-Fehler 32.");
  EXPECT_TRUE(program.Running());
  CloseHandle(held);
  EXPECT_EQ(ReadFile(kFluxTableFileName), TableFile());
  PressKey('Q', {VK_MENU});
  EXPECT_EQ(program.WaitForExit(), 0);
}

// A table that another program writes at the start cannot be loaded (104);
// once it lets go, "&Quit" still writes nothing over it, until the
// activation after the info dialog has loaded it.
TEST_F(WindowTest, QuitAfterALoadThatFailedWritesNothingUntilTheTableIsLoaded) {
  HANDLE held = CreateFileW(L"rausch.txt", GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ProgramUnderTest program(kProgram);
  ASSERT_TRUE(program.Started());
  EXPECT_EQ(CloseFailureBox(program), "E/A-Fehler 104.");
  CloseHandle(held);
  PressKey('Q', {VK_MENU});
  EXPECT_EQ(CloseFailureBox(program),
            "Die Tabelle wurde nicht gespeichert, weil \x84rausch.txt\x93 nicht gelesen werden "
            "konnte (E/A-Fehler 104)");
  EXPECT_TRUE(program.Running());
  EXPECT_EQ(ReadFile(kFluxTableFileName), TableFile());

  PressKey('I', {VK_MENU});
  ASSERT_TRUE(WaitUntil([&] { return program.ActiveWindow() == program.InfoDialog(); }));
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return program.ActiveWindow() == program.Main(); }));
  testing::Click(CellPoint(program, {1, 1}));
  EXPECT_TRUE(WaitUntil([&] { return program.Text(Slot::Edit3) == "7500"; }));
  // Written by another program after that load: "&Quit" keeps it beside the
  // table, saves, says where in a failure box, and ends the program.
  testing::WriteFile(kFluxTableFileName, "not yet saved");
  PressKey('Q', {VK_MENU});
  const std::optional<std::string> told = CloseFailureBox(program);
  ASSERT_TRUE(told.has_value());
  const std::string keptName = "rausch-andere-Fassung-";
  const std::string::size_type at = told->find(keptName);
  ASSERT_NE(at, std::string::npos) << *told;
  EXPECT_EQ(told->substr(0, at),
            "\x84rausch.txt\x93 wurde von einem anderen Programm ge\xE4ndert; "
            "dessen Fassung ist in \x84");
  const std::string kept = told->substr(at, told->find('\x93', at) - at);
  EXPECT_EQ(program.WaitForExit(), 0);
  EXPECT_EQ(ReadFile(kFluxTableFileName), TableFile());
  EXPECT_EQ(ReadFile(kept), "not yet saved");
}

TEST_F(WindowTest, StrahlenflussHidesAndShowsTheTableAndSetsTheWidth) {
  ProgramUnderTest program(kProgram);
  ASSERT_TRUE(program.Started());
  const auto toggleTo = [&](long width, bool tableShown) {
    PressKey('S', {VK_MENU});
    EXPECT_TRUE(WaitUntil([&] {
      return OuterOf(program.Main()) == Rect(234, 135, 234 + width, 466);
    })) << width;
    EXPECT_EQ(IsWindowVisible(program.Grid()) != FALSE, tableShown);
  };
  toggleTo(285, false);
  toggleTo(760, true);
  toggleTo(285, false);
}

// The decimal mark of the fixed texts is the user's. (Windows also reports
// a change of the regional settings, on which the program reads the mark
// again; Wine keeps a process's regional settings as first read, so that
// part cannot be seen here.)
TEST_F(WindowTest, DecimalMarkIsTheRegionalSettingsOne) {
  decimalSeparator_.Set(L",");
  ProgramUnderTest program(kProgram);
  ASSERT_TRUE(program.Started());
  Reference reference;
  reference.format = {','};
  testing::DoubleClick(CellPoint(program, {3, 1}));
  reference.Pick({3, 1});
  EXPECT_EQ(reference.Run([&] { reference.actions.stringGrid1dbClick(); }), std::nullopt);
  reference.Pick({3, 1});
  EXPECT_TRUE(WaitUntil([&] { return TextsOf(program) == testing::TextsOf(reference.fields); }));
  EXPECT_NE(program.Text(Slot::Edit7).find(','), std::string::npos);
}

// At 144 pixels per inch every place and size is half as large again; the
// window, now larger than the screen, keeps to its work area; the table maps
// the pointer to its cells as drawn.
TEST_F(WindowTest, ScalesToTheMonitorsDensity) {
  pixelsPerInch_.Set(144);
  ProgramUnderTest program(kProgram);
  ASSERT_TRUE(program.Started());
  const Dpi dpi(144);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const RECT scaled = dpi.Scale(design::kMainWindow);
  const long width = scaled.right - scaled.left;
  const long height = scaled.bottom - scaled.top;
  ASSERT_GT(width, work.right - work.left);
  const long left = work.left;
  const long top = std::max<long>(work.top, std::min<long>(scaled.top, work.bottom - height));
  // Wider than the screen: moved to the work area's left edge, as wide as
  // Windows lets a window be.
  const Box outer = OuterOf(program.Main());
  EXPECT_EQ(outer[0], left);
  EXPECT_EQ(outer[1], top);
  EXPECT_EQ(outer[3] - outer[1], height);
  EXPECT_GE(outer[2], work.right);
  EXPECT_LE(outer[2] - outer[0], width);
  EXPECT_EQ(PlaceOf(program.Slot(Slot::Edit6)), BoxOf(dpi.Scale(design::Rect{168, 8, 73, 24})));
  EXPECT_EQ(PlaceOf(program.Grid()), BoxOf(dpi.Scale(design::kStringGrid)));
  testing::Click(CellPoint(program, {3, 4}, dpi));
  EXPECT_TRUE(WaitUntil([&] { return program.Text(Slot::Edit3) == kTable[4][3]; }));
}

// Every result of up to eleven characters that the actions write into a
// field (tests/app/written_result_cases.h), written as the program writes
// it, shows whole and from its first character in the face that vantiro.exe
// carries: not scrolled, and its end inside the field's formatting
// rectangle. Form1 is made here, in this process, with the face taken from
// the program file.
TEST(FieldFaceTest, ResultsShowWholeFromTheirFirstCharacter) {
  const HMODULE programFile =
      LoadLibraryExW(testing::WindowsPath(kProgram).c_str(), nullptr,
                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(programFile, nullptr);
  const win32::FieldFace face(programFile);
  ASSERT_TRUE(face.Added()) << "vantiro.exe carries no face for its fields";
  testing::RecordingFailureBox failures;
  testing::QueuedEvents events;
  Program program(failures, events);
  win32::WindowFocus focus(program);
  win32::ApplicationWindow application(failures, focus);
  const win32::TForm1 form(program, failures, focus, application);
  std::array<HWND, kSlotCount> controls{};
  for (std::size_t i = 0; i < kSlotCount; ++i) {
    controls[i] = GetDlgItem(form.Handle(), win32::ControlIdOf(static_cast<Slot>(i)));
  }
  win32::ControlFields fields(controls, GetDlgItem(form.Handle(), win32::kRadioButton2Id),
                              [](HWND) {});

  HDC dc = CreateCompatibleDC(nullptr);
  for (const testing::WrittenResult& result : testing::WrittenResultCases()) {
    const HWND edit = controls[SlotIndex(result.slot)];
    SCOPED_TRACE(std::string(SlotName(result.slot)) + " \"" + result.text + "\"");
    fields.SetText(result.slot, result.text);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
    const HGDIOBJ previous = SelectObject(dc, font);
    wchar_t faceName[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, faceName);
    EXPECT_EQ(win32::Narrow(faceName), design::kFieldFont.face);
    const std::wstring text = WideTextOf(edit);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);

    RECT area{};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0)
        << "the first character is hidden";
    const auto first = static_cast<short>(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, 0, 0)));
    EXPECT_EQ(first, area.left) << "scrolled";
    EXPECT_LE(first + size.cx, area.right)
        << "the text is cut: " << size.cx << " pixels in " << area.right - area.left;
  }
  DeleteDC(dc);
  FreeLibrary(programFile);
}

}  // namespace
}  // namespace vantiro

// The tests; or, started by the shell with kBrowserOption, the web browser's
// stand-in, which writes the address it was given into the working folder.
int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == vantiro::kBrowserOption) {
    vantiro::testing::WriteFile(vantiro::kOpenedFile, argv[2]);
    return 0;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
