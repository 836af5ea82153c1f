// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/string_grid.h"

#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "win32/control_fields.h"
#include "win32/control_ids.h"
#include "win32/text_1252.h"

namespace vantiro::win32 {
namespace {

// Where the text starts inside a cell, in design pixels from its top left.
constexpr int kTextMargin = 2;

// GetKeyState sets the high bit of its 16-bit result while the key is down, which makes it
// negative. It tells the state that goes with the message being handled, not that of this very
// moment.
bool KeyDown(int key) { return GetKeyState(key) < 0; }

KeyModifiers ModifiersNow() {
  return {KeyDown(VK_SHIFT), KeyDown(VK_CONTROL), KeyDown(VK_MENU),
          KeyDown(VK_LWIN) || KeyDown(VK_RWIN)};
}

// The keys the model names, as Windows reports them at WM_KEYDOWN; Other for
// every key that types a character or means nothing to the table.
GridKey GridKeyOf(WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_LEFT:
      return GridKey::Left;
    case VK_RIGHT:
      return GridKey::Right;
    case VK_UP:
      return GridKey::Up;
    case VK_DOWN:
      return GridKey::Down;
    case VK_PRIOR:
      return GridKey::PageUp;
    case VK_NEXT:
      return GridKey::PageDown;
    case VK_HOME:
      return GridKey::Home;
    case VK_END:
      return GridKey::End;
    case VK_F2:
      return GridKey::F2;
    case VK_RETURN:
      return GridKey::Enter;
    case VK_TAB:
      return GridKey::Tab;
    default:
      return GridKey::Other;
  }
}

// Why the focus is coming now: a mouse button is down, or Tab (with Shift:
// backwards) is.
FocusReason FocusReasonNow() {
  // The mouse is asked first, so a click while Tab is held counts as a mouse focus.
  if (KeyDown(VK_LBUTTON) || KeyDown(VK_RBUTTON) || KeyDown(VK_MBUTTON)) return FocusReason::Mouse;
  if (KeyDown(VK_TAB)) return KeyDown(VK_SHIFT) ? FocusReason::Backtab : FocusReason::Tab;
  return FocusReason::Other;
}

COLORREF Colour(int index) { return GetSysColor(index); }

// The brush belongs to the system and is not deleted here.
void Fill(HDC dc, const RECT& rect, int colourIndex) {
  FillRect(dc, &rect, GetSysColorBrush(colourIndex));
}

}  // namespace

// The EDIT laid over the current cell.
class StringGrid::CellEditor final : public SubclassedControl {
 public:
  CellEditor(StringGrid& grid, HWND edit) : SubclassedControl(edit, grid.failures_), grid_(grid) {}

 private:
  // Lets the model look at keys and double clicks before the EDIT does. A break leads to the
  // default handling, so the EDIT still gets the message; a return keeps it away.
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    GridModel& model = grid_.model_;
    switch (message) {
      case WM_GETDLGCODE:
        // Without these wishes IsDialogMessage would use Tab, Enter and the arrows for moving
        // between controls, and the model would not see them.
        return Default(message, wParam, lParam) | DLGC_WANTTAB | DLGC_WANTALLKEYS;
      case WM_KEYDOWN:
        // True means that the model has used the key, so the EDIT must not act on it too.
        if (model.EditorKeyPress({GridKeyOf(wParam), ModifiersNow()})) return 0;
        break;
      case WM_CHAR:
        // Enter and Tab were the model's at WM_KEYDOWN; a line field types neither.
        if (wParam == L'\r' || wParam == L'\n' || wParam == L'\t') return 0;
        break;
      case WM_LBUTTONDOWN:
        // The first press of a double click can open the editor under the pointer. The second then
        // lands on another window, so Windows reports a plain press, which is turned into a double
        // click here if it is quick enough. With a double-click time of 500 ms and an editor
        // opened at 1000, a press at 1300 counts and one at 1600 does not.
        if (grid_.editorOpenedByPress_ &&
            static_cast<UINT>(GetMessageTime() - grid_.editorOpenedAt_) < GetDoubleClickTime()) {
          // Used up, so a third quick press is an ordinary one.
          grid_.editorOpenedByPress_ = false;
          model.EditorDoubleClickPress(MouseButton::Left);
          // The EDIT gets the message as a double click and selects as it does for a real one.
          return Default(WM_LBUTTONDBLCLK, wParam, lParam);
        }
        grid_.editorOpenedByPress_ = false;
        break;
      case WM_LBUTTONDBLCLK:
        // A double click with both presses on the editor: the model is told, then the EDIT handles
        // it as usual.
        model.EditorDoubleClickPress(MouseButton::Left);
        break;
      case WM_SETFOCUS:
        // `true` says that the editor has the focus and not the grid itself, so FocusCame does not
        // report an entry into the table.
        grid_.FocusCame(reinterpret_cast<HWND>(wParam), true);
        break;
      case WM_KILLFOCUS:
        grid_.FocusWent(reinterpret_cast<HWND>(wParam));
        break;
      default:
        break;
    }
    return Default(message, wParam, lParam);
  }

  StringGrid& grid_;
};

// Builds up in a fixed order: the grid's window, the EDIT as its child, the CellEditor around it,
// then SetDpi, which already needs editor_. The model gets its view only when all of these exist,
// since it may call the view from then on. `model` is held by reference and must outlive the grid.
StringGrid::StringGrid(GridModel& model, FailureBox& failures, HWND parent, int id,
                       const RECT& rect, Dpi dpi, HFONT font)
    : Window(failures), model_(model), dpi_(dpi), font_(font) {
  // Without CS_DBLCLKS Windows sends this class no double-click messages.
  RegisterClassOnce(kStringGridClass, CS_DBLCLKS, nullptr);
  Create(WS_EX_CLIENTEDGE, kStringGridClass, L"",
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN,
         rect, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
  // Made hidden and without size; OpenEditor places and shows it. The one EDIT serves all cells in
  // turn.
  HWND edit =
      CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_LEFT | ES_AUTOHSCROLL, 0, 0, 0, 0, Handle(),
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCellEditorId)),
                      GetModuleHandleW(nullptr), nullptr);
  editor_ = std::make_unique<CellEditor>(*this, edit);
  SetDpi(dpi, font);
  // The grid paints no window text, so the text is free to serve as the name that screen readers
  // read out; DescribeCurrentCell keeps it up to date.
  SetWindowTextW(Handle(), Widen(model_.CurrentCellDescription()).c_str());
  model_.AttachView(this);
  // SetDpi has done this too, but before the view was attached; now the model can answer to it.
  ResizeModel();
}

// The model must not call the view any more once the editor and the window go.
StringGrid::~StringGrid() { model_.AttachView(nullptr); }

// Serves the constructor and later density changes. The margins come after the font because
// WM_SETFONT resets them, and the model's size is worked out anew because the same client area
// holds another number of design pixels.
void StringGrid::SetDpi(Dpi dpi, HFONT font) {
  dpi_ = dpi;
  font_ = font;
  const int margin = dpi_.Scale(kTextMargin);
  SendMessageW(editor_->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  SendMessageW(editor_->Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
               MAKELPARAM(margin, margin));
  ResizeModel();
  InvalidateRect(Handle(), nullptr, FALSE);
}

// Scales the edges and not the width and height, so neighbours still meet after rounding: a cell
// at 64 with width 64 ends at Scale(128), exactly where one that starts at 128 begins.
RECT StringGrid::OnScreen(const PixelRect& rect) const {
  return {dpi_.Scale(rect.left), dpi_.Scale(rect.top), dpi_.Scale(rect.left + rect.width),
          dpi_.Scale(rect.top + rect.height)};
}

// The model reckons in design pixels. The client area starts at 0, 0, so its right and bottom are
// its width and height, without the scroll bars and the sunken edge.
void StringGrid::ResizeModel() {
  RECT client{};
  GetClientRect(Handle(), &client);
  model_.Resize(dpi_.Unscale(client.right), dpi_.Unscale(client.bottom));
}

// ---- GridView ---------------------------------------------------------------

bool StringGrid::HasFocus() const {
  const HWND focus = GetFocus();
  return focus != nullptr && IsOwn(focus);
}

void StringGrid::Repaint() { InvalidateRect(Handle(), nullptr, FALSE); }

void StringGrid::ShowScroll(const GridScroll& scroll, const ScrollRanges& ranges) {
  // The function handed over writes the values to Windows; scrollBars_ decides when to call it.
  scrollBars_.Show(scroll, ranges, model_,
                   [this](const GridScroll& shown, const ScrollRanges& within) {
                     SCROLLINFO info{};
                     info.cbSize = sizeof info;
                     info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
                     info.nMin = 0;
                     // Windows lets the position go up to nMax - nPage + 1, so nMax is set to make
                     // that the last first column. With lastFirstColumn 3 and a page of 5, nMax is
                     // 7 and the highest position 7 - 5 + 1 = 3. When lastFirstColumn is 0, the
                     // page covers the whole range and Windows needs no bar.
                     info.nMax = within.lastFirstColumn + within.columnPage - 1;
                     info.nPage = static_cast<UINT>(within.columnPage);
                     info.nPos = shown.firstVisibleColumn;
                     SetScrollInfo(Handle(), SB_HORZ, &info, TRUE);
                     // Body rows are counted from 1 here, unlike the columns. With
                     // lastFirstBodyRow 10 and a page of 8, nMax is 17 and the highest position
                     // again 10.
                     info.nMin = 1;
                     info.nMax = within.lastFirstBodyRow + within.rowPage - 1;
                     info.nPage = static_cast<UINT>(within.rowPage);
                     info.nPos = shown.firstVisibleBodyRow;
                     SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
                   });
}

// Fills, places and shows the editor but leaves the focus alone; FocusEditor moves it.
void StringGrid::OpenEditor(const std::string& text, const PixelRect& where) {
  const HWND edit = editor_->Handle();
  SetEditorTextQuietly(Widen(text));
  const RECT r = OnScreen(where);
  SetWindowPos(edit, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  // Selects the whole text, so that typing replaces it.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  Repaint();
}

void StringGrid::FocusEditor(FocusReason) { SetFocus(editor_->Handle()); }

void StringGrid::CloseEditor() {
  // A press that comes after the closing must not be joined to the one that opened the editor.
  editorOpenedByPress_ = false;
  // The grid takes the focus while the editor is still visible, so the focus does not stay on a
  // hidden window. The move is between the grid's own windows, so FocusWent reports no loss to the
  // model.
  if (GetFocus() == editor_->Handle()) SetFocus(Handle());
  ShowWindow(editor_->Handle(), SW_HIDE);
  Repaint();
}

void StringGrid::SetEditorText(const std::string& text) { SetEditorTextQuietly(Widen(text)); }

// Moves the open editor without touching its text, its selection or whether it is shown.
void StringGrid::PlaceEditor(const PixelRect& where) {
  const RECT r = OnScreen(where);
  SetWindowPos(editor_->Handle(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void StringGrid::DescribeCurrentCell(const std::string& description) {
  SetWindowTextW(Handle(), Widen(description).c_str());
  // Tells screen readers that the name has changed; otherwise they might go on with the one they
  // read before.
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
}

// ---- The editor's text --------------------------------------------------------

void StringGrid::SetEditorTextQuietly(const std::wstring& text) {
  // SetWindowTextW makes the EDIT send EN_CHANGE before it returns. The flag is up just for that
  // time, so HandleMessage does not take the program's own text for typing.
  settingEditorText_ = true;
  SetWindowTextW(editor_->Handle(), text.c_str());
  settingEditorText_ = false;
}

// Runs on each EN_CHANGE that comes from the user. The model gets the whole text and the caret,
// and may answer with a corrected text and caret.
void StringGrid::StoreEditorText() {
  const HWND edit = editor_->Handle();
  const std::wstring typed = WindowTextOf(edit);
  DWORD caret = 0;
  // lParam receives the end of the selection, which is the caret when nothing is selected.
  SendMessageW(edit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  const std::optional<GridModel::EditorCorrection> shown =
      model_.EditorTextTyped(std::u16string(typed.begin(), typed.end()), caret);
  if (shown) {
    // Put back quietly, or the correction would come here again as typing. The caret is set
    // afterwards because a new text moves it to the start.
    SetEditorTextQuietly(std::wstring(shown->text.begin(), shown->text.end()));
    const auto position = static_cast<WPARAM>(shown->caret);
    SendMessageW(edit, EM_SETSEL, position, static_cast<LPARAM>(position));
  }
}

// ---- Focus ------------------------------------------------------------------

bool StringGrid::IsOwn(HWND window) const {
  // Null is nobody's window: it stands for a focus that comes from or goes to another program.
  return window != nullptr && (window == Handle() || window == editor_->Handle());
}

// Called for the grid and for its editor. The model first learns whether the focus was inside
// already; the reason for an entry is passed on only when the grid's own window got the focus.
void StringGrid::FocusCame(HWND previous, bool toEditor) {
  model_.FocusMoved(IsOwn(previous), GridModel::FocusTarget::Grid);
  if (!toEditor) model_.FocusEntered(FocusReasonNow());
  Repaint();
}

void StringGrid::FocusWent(HWND next) {
  // A move between the grid and the editor is left to FocusCame, which the window receiving the
  // focus calls; reporting it here would look like leaving the table.
  if (!IsOwn(next)) {
    const bool sameWindow =
        next != nullptr && GetAncestor(next, GA_ROOT) == GetAncestor(Handle(), GA_ROOT);
    model_.FocusMoved(true, sameWindow ? GridModel::FocusTarget::OtherControl
                                       : GridModel::FocusTarget::Elsewhere);
  }
  Repaint();
}

// ---- Mouse --------------------------------------------------------------------

void StringGrid::Press(MouseButton button, WPARAM wParam, LPARAM lParam, bool doubleClick) {
  // The press gives the control the focus first; an open editor takes it back.
  if (GetFocus() != Handle()) SetFocus(Handle());
  // The message itself carries Shift and Control; Alt and the Windows keys are not in it and are
  // asked for separately.
  const KeyModifiers modifiers{(wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0,
                               KeyDown(VK_MENU), KeyDown(VK_LWIN) || KeyDown(VK_RWIN)};
  const int x = dpi_.Unscale(GET_X_LPARAM(lParam));
  const int y = dpi_.Unscale(GET_Y_LPARAM(lParam));
  // The capture makes the moves and the release of a left press arrive here even when the pointer
  // has left the grid.
  if (button == MouseButton::Left) SetCapture(Handle());
  // Noted before the model handles the press, since afterwards it could not be told whether this
  // press opened the editor.
  const bool editorWasOpen = model_.EditorOpen();
  if (doubleClick) {
    model_.DoubleClickPress(button, modifiers, x, y);
  } else {
    model_.Press(button, modifiers, x, y);
  }
  // Only a single left press that opened the editor itself starts the double-click watch in
  // CellEditor. The message's time is kept because it is compared with another message's time
  // there.
  if (button == MouseButton::Left && !doubleClick && !editorWasOpen && model_.EditorOpen()) {
    editorOpenedByPress_ = true;
    editorOpenedAt_ = GetMessageTime();
  }
}

void StringGrid::Release(MouseButton button, WPARAM wParam, LPARAM lParam) {
  // The capture may have gone to another window since the press, and that one must not lose it.
  if (button == MouseButton::Left && GetCapture() == Handle()) ReleaseCapture();
  const KeyModifiers modifiers{(wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0,
                               KeyDown(VK_MENU), KeyDown(VK_LWIN) || KeyDown(VK_RWIN)};
  // The GET_ macros keep the sign. With the capture held, a release left of the grid has a
  // negative x: -5 stays -5, where LOWORD would give 65531.
  model_.Release(button, modifiers, dpi_.Unscale(GET_X_LPARAM(lParam)),
                 dpi_.Unscale(GET_Y_LPARAM(lParam)));
}

// ---- Scrolling ------------------------------------------------------------------

void StringGrid::ShowScrollPositions() {
  // Read back from the model, so the bars show the position it holds and not the one that was
  // asked for.
  const GridScroll scroll = model_.Scroll();
  SetScrollPos(Handle(), SB_HORZ, scroll.firstVisibleColumn, TRUE);
  SetScrollPos(Handle(), SB_VERT, scroll.firstVisibleBodyRow, TRUE);
}

// Serves both bars: the requests for left and right have the same values as those for up and down.
void StringGrid::ScrollBy(int bar, WORD request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(Handle(), bar, &info);
  GridScroll scroll = model_.Scroll();
  // A reference into the copy, so the switch changes one direction and the other goes back to the
  // model as it was.
  int& first = bar == SB_HORZ ? scroll.firstVisibleColumn : scroll.firstVisibleBodyRow;
  const int page = static_cast<int>(info.nPage);
  switch (request) {
    case SB_LINEUP:
      --first;
      break;
    case SB_LINEDOWN:
      ++first;
      break;
    case SB_PAGEUP:
      first -= page;
      break;
    case SB_PAGEDOWN:
      first += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // The 32-bit position from SCROLLINFO; the message itself carries only 16 bits of it.
      first = info.nTrackPos;
      break;
    case SB_TOP:
      first = info.nMin;
      break;
    case SB_BOTTOM:
      first = info.nMax;
      break;
    default:
      // SB_ENDSCROLL, the end of a scroll action, ends up here and moves nothing.
      return;
  }
  model_.ScrollTo(scroll);
  ShowScrollPositions();
}

void StringGrid::ScrollRowsByWheel(int delta) {
  // Fine wheels send parts of a notch, which are added up. With WHEEL_DELTA 120, a first 60 gives
  // no notch and is kept, and a second 60 makes one and leaves 0. A delta of -180 from 0 makes -1
  // notch and leaves -60 for the next message.
  wheelDelta_ += delta;
  const int notches = wheelDelta_ / WHEEL_DELTA;
  if (notches == 0) return;
  wheelDelta_ -= notches * WHEEL_DELTA;
  // Stays 3 if the setting cannot be read.
  UINT linesPerNotch = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &linesPerNotch, 0);
  const int rows =
      linesPerNotch == WHEEL_PAGESCROLL ? model_.Ranges().rowPage : static_cast<int>(linesPerNotch);
  GridScroll scroll = model_.Scroll();
  // Turning forward gives positive notches and goes towards the top: one notch of 3 lines takes
  // the first row from 10 to 7.
  scroll.firstVisibleBodyRow -= notches * rows;
  model_.ScrollTo(scroll);
  ShowScrollPositions();
}

// ---- Painting -------------------------------------------------------------------

void StringGrid::Paint(HDC dc, const RECT& client) {
  // Covers the area that no cell reaches; WM_ERASEBKGND leaves it to this method.
  Fill(dc, client, COLOR_WINDOW);
  SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  const int margin = dpi_.Scale(kTextMargin);
  for (const CellToDraw& c : model_.CellsToDraw()) {
    const RECT cell = OnScreen(c.rect);
    int background = COLOR_WINDOW;
    int foreground = COLOR_WINDOWTEXT;
    if (c.look == CellLook::Header) {
      background = COLOR_BTNFACE;
      foreground = COLOR_BTNTEXT;
    } else if (c.look == CellLook::Selected) {
      background = COLOR_HIGHLIGHT;
      foreground = COLOR_HIGHLIGHTTEXT;
    }
    Fill(dc, cell, background);
    if (c.look == CellLook::Header) {
      RECT edge = cell;
      DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    }
    SetTextColor(dc, Colour(foreground));
    const std::wstring text = Widen(model_.CellText(c.cell));
    // ETO_CLIPPED cuts a long text at the cell's edge, so it does not run into the neighbour.
    ExtTextOutW(dc, cell.left + margin, cell.top + margin, ETO_CLIPPED, &cell, text.c_str(),
                static_cast<UINT>(text.size()), nullptr);
    // DrawFocusRect inverts pixels, so it comes after the background and the text and is drawn
    // once.
    if (c.focusFrame) DrawFocusRect(dc, &cell);
    // The grid lines right of and below the cell, 1 design pixel each.
    const PixelRect& r = c.rect;
    // One line width taller than the cell, which fills the corner where both lines meet. For a
    // cell 64 wide and 18 high at 0, 0 with a line of 1, this covers x 64 to 65 and y 0 to 19, and
    // the one below covers x 0 to 64 and y 18 to 19.
    const RECT right = OnScreen({r.left + r.width, r.top, kGridLine, r.height + kGridLine});
    const RECT below = OnScreen({r.left, r.top + r.height, r.width, kGridLine});
    Fill(dc, right, COLOR_BTNFACE);
    Fill(dc, below, COLOR_BTNFACE);
  }
}

// ---- Messages -------------------------------------------------------------------

LRESULT StringGrid::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(Handle(), &ps);
      RECT client{};
      GetClientRect(Handle(), &client);
      // Drawn off screen first, so that nothing flickers.
      HDC buffer = CreateCompatibleDC(dc);
      // Made to match the screen's context, because a new memory context holds a monochrome
      // bitmap. Each side is at least 1 pixel, so an empty client area still gets a bitmap of that
      // kind.
      HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max<LONG>(client.right, 1),
                                              std::max<LONG>(client.bottom, 1));
      const HGDIOBJ oldBitmap = SelectObject(buffer, bitmap);
      const HGDIOBJ oldFont = GetCurrentObject(buffer, OBJ_FONT);
      Paint(buffer, client);
      BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
      // The old objects go back in first: a bitmap is not deleted while it is selected, and font_
      // is only borrowed.
      SelectObject(buffer, oldFont);
      SelectObject(buffer, oldBitmap);
      DeleteObject(bitmap);
      DeleteDC(buffer);
      EndPaint(Handle(), &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT draws every pixel
    case WM_SIZE:
      ResizeModel();
      return 0;
    case WM_GETDLGCODE:
      // Claims the keys that IsDialogMessage would otherwise use to leave the grid; the model
      // decides what Tab and Enter do.
      return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      // Keys that the model does not take go on to the default handling. Those that type a
      // character come back as WM_CHAR.
      if (model_.KeyPress({GridKeyOf(wParam), ModifiersNow()}) == KeyOutcome::Taken) return 0;
      break;
    case WM_CHAR: {
      const auto typed = static_cast<wchar_t>(wParam);
      const bool backspace = typed == L'\b';
      // Backspace is a control character as well (8, below the space's 32), so it is let through
      // before the test.
      if (!backspace && (typed < L' ' || typed == 0x7F)) return 0;  // Enter, Tab, Ctrl+letter
      const KeyStroke key{backspace ? GridKey::Backspace : GridKey::Character, {}};
      if (model_.KeyPress(key) == KeyOutcome::TypeIntoEditor) {
        // The same message goes to the editor, which inserts or deletes as if it had been typed
        // there; the EN_CHANGE that follows brings the new text to the model through
        // StoreEditorText.
        SendMessageW(editor_->Handle(), WM_CHAR, wParam, lParam);
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
      Press(MouseButton::Left, wParam, lParam, false);
      return 0;
    case WM_LBUTTONDBLCLK:
      // Windows sends this in place of the second WM_LBUTTONDOWN, so a double click reaches the
      // model as one Press and one DoubleClickPress.
      Press(MouseButton::Left, wParam, lParam, true);
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      Press(MouseButton::Right, wParam, lParam, message == WM_RBUTTONDBLCLK);
      return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      Press(MouseButton::Middle, wParam, lParam, message == WM_MBUTTONDBLCLK);
      return 0;
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
      Press(MouseButton::Other, wParam, lParam, message == WM_XBUTTONDBLCLK);
      // The messages of the extra buttons are answered with TRUE when handled, unlike those of the
      // other buttons.
      return TRUE;
    case WM_LBUTTONUP:
      Release(MouseButton::Left, wParam, lParam);
      return 0;
    case WM_RBUTTONUP:
      Release(MouseButton::Right, wParam, lParam);
      return 0;
    case WM_MBUTTONUP:
      Release(MouseButton::Middle, wParam, lParam);
      return 0;
    case WM_XBUTTONUP:
      Release(MouseButton::Other, wParam, lParam);
      return TRUE;
    case WM_HSCROLL:
      ScrollBy(SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_VSCROLL:
      ScrollBy(SB_VERT, LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      ScrollRowsByWheel(GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_SETFOCUS:
      FocusCame(reinterpret_cast<HWND>(wParam), false);
      return 0;
    case WM_KILLFOCUS:
      FocusWent(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_COMMAND:
      // The editor is a child of the grid, so its notifications arrive here. Changes made through
      // SetEditorTextQuietly are passed over.
      if (reinterpret_cast<HWND>(lParam) == editor_->Handle() && HIWORD(wParam) == EN_CHANGE &&
          !settingEditorText_) {
        StoreEditorText();
      }
      return 0;
    default:
      break;
  }
  return Default(message, wParam, lParam);
}

}  // namespace vantiro::win32
