// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/main_window.h"

#include <commctrl.h>

#include <array>
#include <iterator>
#include <optional>
#include <string_view>

#include "win32/control_ids.h"
#include "win32/decimal_mark.h"
#include "win32/text_1252.h"

namespace vantiro::win32 {
namespace {

// Builds the main window from the design's tables and keeps it in step with the screen density,
// the focus and the program. The constructor makes the window, settles its density and place,
// makes the fonts, then the controls, and attaches to the program last; each step uses what the
// earlier ones left in dpi_, fonts_ and placed_. Messages come in through HandleMessage, which
// hands commands and setting changes to the program, while the program changes the window through
// the MainWindowView methods. On a density change LayOut repeats the placing from the unscaled
// rectangles in placed_.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// For a child window CreateWindowExW takes the control's id in the menu parameter, hence the cast
// by way of a pointer-sized integer.
HMENU MenuId(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

// The edit fields' text stands this far from the field's inner edge on
// either side, as in Qt's line edits. The margins that Windows gives a
// TrueType face by itself (Wine: two thirds of an average character) would
// leave 61 of a field's 69 pixels, too few for " 999999.9999"-long results.
constexpr int kFieldMargin = 2;

// A control takes `font`; an edit field its margins, which a font resets.
void SetFont(HWND control, HFONT font, bool field, Dpi dpi) {
  // FALSE asks for no redraw: the window is still hidden when the controls are made, and LayOut
  // redraws everything at its end.
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (field) {
    const int margin = dpi.Scale(kFieldMargin);
    SendMessageW(control, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(margin, margin));
  }
}

// The one mapping between menu commands and ids: MakeMenu uses it to label the entries and
// MenuCommandOf to search back, so the two directions cannot disagree.
int CommandOf(design::MenuCommand command) {
  switch (command) {
    case design::MenuCommand::Quit1:
      return kQuit1Command;
    case design::MenuCommand::N1:
      return kN1Command;
    case design::MenuCommand::Info1:
      return kInfo1Command;
  }
  return 0;
}

// The command of a menu entry's id, if it is one.
std::optional<design::MenuCommand> MenuCommandOf(int id) {
  for (const design::MenuItem& item : design::kMenuItems) {
    if (CommandOf(item.command) == id) return item.command;
  }
  // Reached for ids such as IDOK and IDCANCEL, which the dialog keys send as WM_COMMAND too.
  return std::nullopt;
}

// Null when the control is no edit field; MakeControls then tries RadioButtonOf, and takes the
// control for the grid when that gives null as well.
const design::EditField* EditFieldOf(design::Control control) {
  for (const design::EditField& field : design::kEditFields) {
    if (design::SlotOf(control) == field.slot) return &field;
  }
  return nullptr;
}

const design::RadioButton* RadioButtonOf(design::Control control) {
  for (const design::RadioButton& button : design::kRadioButtons) {
    if (button.control == control) return &button;
  }
  return nullptr;
}

// Looks at the design's initial state, not at the buttons on the screen: while MakeControls is
// making the first button, the second does not exist yet and could not be asked.
bool AnyRadioButtonChecked() {
  for (const design::RadioButton& button : design::kRadioButtons) {
    if (button.checked) return true;
  }
  return false;
}

}  // namespace

TForm1::TForm1(Program& program, FailureBox& failures, WindowFocus& focus,
               ApplicationWindow& application)
    : Window(failures), program_(program), focus_(focus), application_(application) {
  const HICON icon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
  RegisterClassOnce(kMainWindowClass, 0, GetSysColorBrush(COLOR_BTNFACE), icon);
  // Made at the design's place first, with its menu, which tells the
  // monitor and its density; moved only where that density or the monitor's
  // work area asks for another place.
  const design::Rect& r = design::kMainWindow;
  Create(0, kMainWindowClass, Widen(design::kMainCaption).c_str(), kStyle,
         {r.left, r.top, r.left + r.width, r.top + r.height}, application_.Handle(), MakeMenu());
  // Announced before the controls are made; the destructor withdraws it again.
  focus_.SetMainWindow(Handle());
  dpi_ = DpiOf(Handle());
  // Both rectangles are in screen coordinates, so they can be compared directly with what
  // GetWindowRect gives.
  const RECT place = KeptOnWorkArea(dpi_.Scale(design::kMainWindow));
  RECT made{};
  GetWindowRect(Handle(), &made);
  if (!EqualRect(&place, &made)) {
    SetWindowPos(Handle(), nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The move may have brought the window to a monitor of another density, so it is read again
    // before fonts and controls are made from it.
    dpi_ = DpiOf(Handle());
  }
  // Needed before MakeControls, which gives each control its font and measures the labels with it.
  fonts_ = std::make_unique<FontSet>(dpi_);
  // Every control is made at its place, in its size and font: the window is
  // hidden, so nothing needs drawing yet.
  MakeControls();
  // Comes last because the program may call the view from now on, and ShowTable, for one, uses
  // grid_.
  program_.AttachMainWindow(fields_.get(), this);
}

TForm1::~TForm1() {
  // The program lets go of the window first: fields_ and grid_, which it could otherwise still
  // reach, are destroyed after this body.
  program_.AttachMainWindow(nullptr, nullptr);
  focus_.SetMainWindow(nullptr);
}

// The caller passes the menu to the window, and Windows destroys it together with that window.
HMENU TForm1::MakeMenu() {
  HMENU menu = CreateMenu();
  for (const design::MenuItem& item : design::kMenuItems) {
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(CommandOf(item.command)),
                Widen(item.caption).c_str());
  }
  return menu;
}

// Makes the control and records it with its unscaled rectangle. LayOut scales from that record, so
// rounding does not add up over several density changes.
HWND TForm1::MakeControl(DWORD exStyle, const wchar_t* className, const std::wstring& text,
                         DWORD style, const design::Rect& rect, int id, Look look) {
  const HFONT font = FontOf(look);
  RECT r = dpi_.Scale(rect);
  // Labels come with a width of 0 in `rect`; the measured width of the text takes its place.
  if (look == Look::Label) {
    r.right = r.left + TextWidth(font, text.c_str(), static_cast<int>(text.size()));
  }
  HWND control = CreateWindowExW(exStyle, className, text.c_str(), WS_CHILD | style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, Handle(), MenuId(id),
                                 GetModuleHandleW(nullptr), nullptr);
  SetFont(control, font, look == Look::Field, dpi_);
  placed_.push_back({control, rect, look});
  return control;
}

HFONT TForm1::FontOf(Look look) const {
  return look == Look::Field ? fonts_->field.get() : fonts_->system.get();
}

// An empty hint adds nothing, so the tooltip window is made at the first real hint and shared by
// the later ones.
void TForm1::AddHint(HWND control, std::string_view hint) {
  if (hint.empty()) return;
  if (tooltip_ == nullptr) {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  }
  std::wstring text = Widen(hint);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // TTF_IDISHWND says that uId is a window handle, and TTF_SUBCLASS lets the tooltip watch that
  // window's mouse messages itself, so the message loop need not relay them.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text.data();
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TForm1::MakeControls() {
  // Filled by slot, not by tab order; ControlFields receives it once the edit fields and the value
  // labels are in.
  std::array<HWND, kSlotCount> slotControls{};
  // Each naming label goes right before the control it names: screen readers
  // name a field by the label before it in the windows' order. Labels are no
  // tab stops, so the tab order stays that of the focusable controls.
  const auto makeNameLabel = [this](Slot named) {
    for (std::size_t i = 0; i < std::size(design::kNameLabels); ++i) {
      const design::NameLabel& label = design::kNameLabels[i];
      // Goes on after a match, so a slot may have several naming labels, or none.
      if (label.names != named) continue;
      MakeControl(0, L"STATIC", Widen(label.caption), WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                  {label.left, label.top, 0, design::kLabelHeight},
                  kNameLabelBase + static_cast<int>(i), Look::Label);
    }
  };
  // The focusable controls in tab order.
  for (const design::Control control : design::kTabOrder) {
    if (const design::EditField* field = EditFieldOf(control)) {
      makeNameLabel(field->slot);
      // WS_GROUP on every edit field makes each a group of its own, so the arrow keys of the radio
      // group do not run on into a field that follows it.
      const DWORD style = WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_LEFT | ES_AUTOHSCROLL |
                          (field->readOnly ? ES_READONLY : 0);
      HWND edit =
          MakeControl(WS_EX_CLIENTEDGE, L"EDIT", Widen(SlotStartText(field->slot)), style,
                      {design::kEditLeft, field->top, design::kEditWidth, design::kEditHeight},
                      ControlIdOf(field->slot), Look::Field);
      // Without a positive limit the field keeps the one Windows gives it.
      if (field->typingLimit > 0) SendMessageW(edit, EM_LIMITTEXT, field->typingLimit, 0);
      // The KeyField subclasses the finished control, and keyFields_ keeps it alive as long as the
      // window object.
      keyFields_.push_back(std::make_unique<KeyField>(edit, field->slot, program_, failures_));
      AddHint(edit, field->hint);
      slotControls[SlotIndex(field->slot)] = edit;
      // The first edit field in tab order, not the first control made: a naming label may come
      // before it. Activated falls back on it.
      if (firstControl_ == nullptr) firstControl_ = edit;
    } else if (const design::RadioButton* button = RadioButtonOf(control)) {
      // True once one of the two buttons exists. Only the first made gets WS_GROUP, which puts the
      // second in the same group, where checking one clears the other.
      const bool second = radioButton1_ != nullptr || radioButton2_ != nullptr;
      const bool isButton2 = control == design::Control::RadioButton2;
      const bool tabStop = design::RadioButtonIsTabStop(button->checked, AnyRadioButtonChecked());
      HWND radio = MakeControl(
          0, L"BUTTON", L"",
          WS_VISIBLE | BS_AUTORADIOBUTTON | (second ? 0 : WS_GROUP) | (tabStop ? WS_TABSTOP : 0),
          {design::kRadioLeft, button->top, design::kRadioSize, design::kRadioSize},
          isButton2 ? kRadioButton2Id : kRadioButton1Id, Look::Plain);
      if (button->checked) SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
      (isButton2 ? radioButton2_ : radioButton1_) = radio;
    } else {  // StringGrid1
      grid_ =
          std::make_unique<StringGrid>(program_.Grid(), failures_, Handle(), kStringGrid1Id,
                                       dpi_.Scale(design::kStringGrid), dpi_, fonts_->system.get());
      AddHint(grid_->Handle(), design::kStringGridHint);
    }
  }

  // These labels take no focus, so they can follow the focusable controls without changing the tab
  // order. A label that the design hides is made too, only without WS_VISIBLE, so its slot has a
  // control.
  for (const design::ValueLabel& label : design::kValueLabels) {
    makeNameLabel(label.slot);
    slotControls[SlotIndex(label.slot)] = MakeControl(
        0, L"STATIC", Widen(SlotStartText(label.slot)),
        (label.visible ? WS_VISIBLE : 0) | SS_LEFT | SS_NOPREFIX,
        {label.left, label.top, 0, design::kLabelHeight}, ControlIdOf(label.slot), Look::Label);
  }
  // The callback lets a label be fitted again to its text, since its width was measured for the
  // start text.
  fields_ = std::make_unique<ControlFields>(slotControls, radioButton2_,
                                            [this](HWND label) { FitLabel(label); });
}

// Expects dpi_ and fonts_ to be those of the new density already; it sets fonts, places and sizes
// again but makes no control.
void TForm1::LayOut() {
  HFONT font = fonts_->system.get();
  for (const Placed& p : placed_) {
    SetFont(p.control, FontOf(p.look), p.look == Look::Field, dpi_);
    const RECT r = dpi_.Scale(p.rect);
    SetWindowPos(p.control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // The recorded width of a label is 0, so the SetWindowPos above leaves it without width until
    // it is fitted to its present text, which may differ from the start text.
    if (p.look == Look::Label) FitLabel(p.control);
  }
  // Null until MakeControls has made the grid, so a layout before that leaves it out. The grid is
  // not in placed_ because it scales its own cells and editor.
  if (grid_ != nullptr) {
    const RECT r = dpi_.Scale(design::kStringGrid);
    SetWindowPos(grid_->Handle(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    grid_->SetDpi(dpi_, font);
  }
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Measures in the system font, the one FontOf gives for labels. SWP_NOMOVE makes the two zeros for
// the position count for nothing.
void TForm1::FitLabel(HWND label) {
  const std::wstring text = WindowTextOf(label);
  const int width = TextWidth(fonts_->system.get(), text.c_str(), static_cast<int>(text.size()));
  SetWindowPos(label, nullptr, 0, 0, width, dpi_.Scale(design::kLabelHeight),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // A new text of the same width changes no size, so the label is told to repaint in either case.
  InvalidateRect(label, nullptr, TRUE);
}

// The radio buttons' Tab stops after a change of the checked one.
void TForm1::UpdateRadioTabStops() {
  // Asks the controls themselves: an automatic radio button has already changed both check marks
  // when its BN_CLICKED arrives.
  const auto checked = [](HWND radio) {
    return SendMessageW(radio, BM_GETCHECK, 0, 0) == BST_CHECKED;
  };
  const bool anyChecked = checked(radioButton1_) || checked(radioButton2_);
  for (HWND radio : {radioButton1_, radioButton2_}) {
    LONG_PTR style = GetWindowLongPtrW(radio, GWL_STYLE);
    // Only the WS_TABSTOP bit is set or cleared; the other style bits, WS_GROUP among them, are
    // written back as read.
    style = design::RadioButtonIsTabStop(checked(radio), anyChecked)
                ? (style | WS_TABSTOP)
                : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
    SetWindowLongPtrW(radio, GWL_STYLE, style);
  }
}

void TForm1::ShowFirst(int showCommand) {
  switch (showCommand) {
    case SW_SHOWMAXIMIZED:
      ShowWindow(Handle(), SW_SHOWMAXIMIZED);
      break;
    case SW_SHOWMINNOACTIVE:
      // Shown without activation first and then minimised through the application window. The
      // return skips SetForegroundWindow, which would take the foreground from the program the
      // user is in.
      ShowWindow(Handle(), SW_SHOWNOACTIVATE);
      application_.Minimize();
      return;
    default:
      ShowWindow(Handle(), SW_SHOWNORMAL);
      break;
  }
  SetForegroundWindow(Handle());
}

// Handles both directions of WM_ACTIVATE. The focused control is noted before focus_ hears of the
// change, and the focus is set after it, so whatever focus_ does cannot alter the control noted.
void TForm1::Activated(WPARAM wParam, LPARAM lParam) {
  const bool active = LOWORD(wParam) != WA_INACTIVE;
  if (!active) {
    const HWND focus = GetFocus();
    // When the focus is not on a control of this window, the control noted earlier is kept.
    if (focus != nullptr && IsChild(Handle(), focus)) focusWhenDeactivated_ = focus;
  }
  focus_.Activated(Handle(), active, reinterpret_cast<HWND>(lParam));
  // The high word is nonzero while the window is minimised; there is then no control to show a
  // focus on.
  if (active && HIWORD(wParam) == 0) {  // not minimised
    HWND target = focusWhenDeactivated_;
    // The noted control may have gone, been hidden (the grid by ShowTable) or been disabled in the
    // meantime; the first edit field then takes the focus. The same happens on the first
    // activation, when nothing has been noted.
    if (target == nullptr || !IsWindow(target) || !IsWindowVisible(target) ||
        !IsWindowEnabled(target)) {
      target = firstControl_;
    }
    SetFocus(target);
  }
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      Activated(wParam, lParam);
      // Default handling would set the focus to the window itself and undo the choice made in
      // Activated.
      return 0;
    case WM_COMMAND:
      // A menu command has no control handle in lParam and 0 in the high word; notifications from
      // controls carry their handle and go to the other branch.
      if (lParam == 0 && HIWORD(wParam) == 0) {
        if (const std::optional<design::MenuCommand> command = MenuCommandOf(LOWORD(wParam))) {
          program_.Command(*command);
        }
      } else if (HIWORD(wParam) == BN_CLICKED &&
                 (LOWORD(wParam) == kRadioButton1Id || LOWORD(wParam) == kRadioButton2Id)) {
        UpdateRadioTabStops();
      }
      return 0;  // IDOK and IDCANCEL of the dialog keys mean nothing here
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of the command itself, so they are masked off: 0xF022 &
      // 0xFFF0 gives 0xF020, which is SC_MINIMIZE.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        // Returning without the default handling keeps this window from being minimised on its
        // own.
        application_.Minimize();
        return 0;
      }
      break;
    case WM_SETTINGCHANGE:
      program_.RegionalSettingsChanged(RegionalDecimalSeparator());
      // Goes on to the default handling, unlike the messages answered here in full.
      break;
    case WM_DPICHANGED: {
      // The high word is the new density. dpi_ is set first because the fonts are made from it,
      // and LayOut comes last because it uses both.
      dpi_ = Dpi(HIWORD(wParam));
      fonts_ = std::make_unique<FontSet>(dpi_);
      // Windows supplies the window's place and size for the new density, in screen coordinates.
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(Handle(), nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      LayOut();
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return Default(message, wParam, lParam);
}

// ---- MainWindowView ---------------------------------------------------------

void TForm1::SetCaption(const std::string& caption) {
  SetWindowTextW(Handle(), Widen(caption).c_str());
}

// Hiding must look for the focus in the grid and in its child, the cell editor.
void TForm1::ShowTable(bool shown) {
  if (!shown) {
    // A hidden control keeps no focus: the window takes it.
    const HWND focus = GetFocus();
    if (focus != nullptr && (focus == grid_->Handle() || IsChild(grid_->Handle(), focus))) {
      SetFocus(Handle());
    }
  }
  // SW_SHOWNA shows the grid without activating it, so the focus stays where it is.
  ShowWindow(grid_->Handle(), shown ? SW_SHOWNA : SW_HIDE);
}

// `width` is in design pixels. The height is read from the window and kept, so a height the user
// has set survives.
void TForm1::SetOuterWidth(int width) {
  RECT outer{};
  GetWindowRect(Handle(), &outer);
  SetWindowPos(Handle(), nullptr, 0, 0, dpi_.Scale(width), outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Sent, not posted, so the closing has been handled when this returns; it takes the same way as
// the window's close box.
void TForm1::CloseWindow() { SendMessageW(Handle(), WM_CLOSE, 0, 0); }

void TForm1::Activate() {
  // A disabled window is left alone: it is typically waiting for a dialog or message box in front
  // of it.
  if (IsWindowVisible(Handle()) && IsWindowEnabled(Handle())) SetActiveWindow(Handle());
}

}  // namespace vantiro::win32
