// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/about_box.h"

#include <commctrl.h>

#include <cstdint>
#include <optional>

#include "photo/jpeg_decode.h"
#include "win32/check_glyph.h"
#include "win32/control_fields.h"
#include "win32/control_ids.h"
#include "win32/dll_function.h"
#include "win32/text_1252.h"

namespace vantiro::win32 {
namespace {

// Shows the info dialog as a native popup window with a photograph, labels and an OK button. The
// constructor makes only a hidden, empty window and registers it with the program and the focus
// tracker; the first Centre or Show makes the controls. Clicks travel from a control, through the
// panel for those on it, to the dialog's HandleMessage and on to the program, which drives the
// window through the view methods. The density, the fonts and the list of placed controls are
// shared: a density change renews the first two, and LayOut then applies them to the list.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// WS_EX_CONTROLPARENT lets keyboard navigation look inside a window for its child controls; the
// panel carries it too.
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr wchar_t kPanelClass[] = L"TPanel";
constexpr wchar_t kPhotographClass[] = L"TImage";
constexpr COLORREF kLinkColour = RGB(0, 0, 255);
constexpr COLORREF kBoldColour = RGB(0, 0, 0);

// For a child window, CreateWindowExW takes the control's number in its menu parameter; INT_PTR
// first widens it to pointer size.
HMENU ControlId(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

// The text of an info label: its fixed part and the maker's setting after it.
std::wstring InfoText(const design::InfoLabel& label) {
  return Widen(design::InfoLabelText(label));
}

// The photograph's JPEG bytes, embedded in the program file (RCDATA "PHOTO").
std::optional<DecodedImage> DecodeEmbeddedPhoto() {
  const HMODULE module = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(module, L"PHOTO", MAKEINTRESOURCEW(10));  // RT_RCDATA
  HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  // Each failed step above leaves null for the next one, so this single test covers them all.
  if (bytes == nullptr) return std::nullopt;
  // The bytes are part of the loaded module and stay valid with it, so there is nothing to free.
  return DecodeJpeg(static_cast<const unsigned char*>(bytes), SizeofResource(module, resource));
}

}  // namespace

// Panel1: an etched frame that hands its controls' notifications on to the
// dialog.
class TAboutBox2::Panel final : public Window {
 public:
  Panel(FailureBox& failures, HWND dialog, const RECT& rect) : Window(failures) {
    RegisterClassOnce(kPanelClass, 0, GetSysColorBrush(COLOR_BTNFACE));
    Create(WS_EX_CONTROLPARENT, kPanelClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect,
           dialog, ControlId(kPanel1Id));
  }

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint also marks the area as drawn; without it Windows would keep sending WM_PAINT.
        HDC dc = BeginPaint(Handle(), &ps);
        RECT r{};
        GetClientRect(Handle(), &r);
        DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);  // sunken outer, raised inner bevel
        EndPaint(Handle(), &ps);
        return 0;
      }
      case WM_COMMAND:
      case WM_NOTIFY:
      case WM_CTLCOLORSTATIC:
        // Controls notify their direct parent, which is this panel, so the dialog would not hear
        // of a click on the link. The result goes back as well, because the answer to
        // WM_CTLCOLORSTATIC is the background brush.
        return SendMessageW(GetParent(Handle()), message, wParam, lParam);
      default:
        return Default(message, wParam, lParam);
    }
  }
};

// ProgramIcon: the photograph stretched over the whole box, proportions not
// kept; decoded when first drawn.
class TAboutBox2::Photograph final : public Window {
 public:
  Photograph(FailureBox& failures, HWND panel, const RECT& rect) : Window(failures) {
    RegisterClassOnce(kPhotographClass, 0, GetSysColorBrush(COLOR_BTNFACE));
    Create(0, kPhotographClass, L"", WS_CHILD | WS_VISIBLE, rect, panel, ControlId(kProgramIconId));
  }

 private:
  // The picture as a bottom-up 24-bit DIB: rows of blue, green, red, each
  // padded to four bytes.
  void Decode() {
    // Set before the attempt, so a picture that fails to decode is not tried again at each
    // painting; the box then shows only its background.
    decoded_ = true;
    const std::optional<DecodedImage> image = DecodeEmbeddedPhoto();
    if (!image) return;
    width_ = image->width;
    height_ = image->height;
    // Rounds a row up to a multiple of four bytes: 5 pixels take 15 bytes and get (15 + 3) & ~3 =
    // 16, while 4 pixels take 12 and stay at 12.
    const std::size_t stride = (static_cast<std::size_t>(width_) * 3 + 3) & ~std::size_t{3};
    bits_.assign(stride * static_cast<std::size_t>(height_), 0);
    for (int y = 0; y < height_; ++y) {
      const unsigned char* from = &image->rgb[static_cast<std::size_t>(y * width_) * 3];
      // The decoded rows run from the top down and the bitmap's from the bottom up: with a height
      // of 3, row 0 goes to row 2.
      unsigned char* to = &bits_[static_cast<std::size_t>(height_ - 1 - y) * stride];
      for (int x = 0; x < width_; ++x, from += 3, to += 3) {
        // Swaps red and blue, as the bitmap stores blue first.
        to[0] = from[2];
        to[1] = from[1];
        to[2] = from[0];
      }
    }
  }

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_PAINT) return Default(message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Handle(), &ps);
    if (!decoded_) Decode();
    if (!bits_.empty()) {
      RECT r{};
      GetClientRect(Handle(), &r);
      BITMAPINFO info{};
      info.bmiHeader.biSize = sizeof info.bmiHeader;
      info.bmiHeader.biWidth = width_;
      // A positive height tells Windows that the rows run bottom-up, matching Decode.
      info.bmiHeader.biHeight = height_;
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = 24;
      info.bmiHeader.biCompression = BI_RGB;
      // HALFTONE averages pixels when shrinking, which suits a photograph; Windows asks for the
      // brush origin to be set after choosing this mode.
      SetStretchBltMode(dc, HALFTONE);
      SetBrushOrgEx(dc, 0, 0, nullptr);
      // The target is the current client area, so after a density change the same decoded pixels
      // are simply stretched to the new size.
      StretchDIBits(dc, 0, 0, r.right, r.bottom, 0, 0, width_, height_, bits_.data(), &info,
                    DIB_RGB_COLORS, SRCCOPY);
    }
    EndPaint(Handle(), &ps);
    return 0;
  }

  bool decoded_ = false;
  int width_ = 0;
  int height_ = 0;
  // Empty until a picture has been decoded, and still empty if that failed.
  std::vector<unsigned char> bits_;
};

// Label6: a STATIC that reports clicks and shows a pointing hand.
class TAboutBox2::LinkLabel final : public SubclassedControl {
 public:
  LinkLabel(HWND label, FailureBox& failures) : SubclassedControl(label, failures) {}

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Answering TRUE ends the cursor handling; otherwise the default handling would put the
    // ordinary arrow back. The hand is a shared system cursor and is not destroyed.
    if (message == WM_SETCURSOR) {
      SetCursor(LoadCursorW(nullptr, IDC_HAND));
      return TRUE;
    }
    return Default(message, wParam, lParam);
  }
};

TAboutBox2::TAboutBox2(Program& program, FailureBox& failures, WindowFocus& focus,
                       ApplicationWindow& application)
    : Window(failures), program_(program), focus_(focus) {
  RegisterClassOnce(kInfoDialogClass, 0, GetSysColorBrush(COLOR_BTNFACE));
  // Without WS_VISIBLE the window starts hidden, and its empty rectangle is replaced by SizeFrame.
  // The application window is its owner, not a parent that would clip it.
  Create(kExStyle, kInfoDialogClass, Widen(design::kInfoCaption).c_str(), kStyle, {0, 0, 0, 0},
         application.Handle(), nullptr);
  focus_.SetInfoDialog(Handle());
  // Its controls are made, and its texts measured, when it is first shown.
  dpi_ = DpiOf(Handle());
  program_.AttachInfoDialog(this);
}

// Takes back both registrations made by the constructor, so that neither the program nor the focus
// tracker keeps a dialog that is gone.
TAboutBox2::~TAboutBox2() {
  program_.AttachInfoDialog(nullptr);
  focus_.SetInfoDialog(nullptr);
  if (glyph_ != nullptr) ImageList_Destroy(glyph_);
}

// Must run only once, as it appends to placed_; Centre and Show therefore call it only while that
// list is empty. The fonts come first because FontOf reads them for each control.
void TAboutBox2::MakeControls() {
  fonts_ = std::make_unique<FontSet>(dpi_);
  SizeFrame();
  panel_ = std::make_unique<Panel>(failures_, Handle(), dpi_.Scale(design::kPanel1));
  placed_.push_back({panel_->Handle(), design::kPanel1, design::InfoLook::Plain, false});
  photograph_ =
      std::make_unique<Photograph>(failures_, panel_->Handle(), dpi_.Scale(design::kProgramIcon));
  // The photograph's rectangle is relative to the panel, its parent, not to the dialog.
  placed_.push_back({photograph_->Handle(), design::kProgramIcon, design::InfoLook::Plain, false});
  // Each control at its place, in its size and font.
  const auto make = [this](const wchar_t* className, const std::wstring& text, DWORD style,
                           const design::Rect& rect, design::InfoLook look, bool label, HWND parent,
                           int id) {
    const HFONT font = FontOf(look);
    RECT r = dpi_.Scale(rect);
    // A label's width comes from its measured text, not from the design rectangle, whose width is
    // 0 for the info labels.
    if (label) r.right = r.left + TextWidth(font, text.c_str(), static_cast<int>(text.size()));
    HWND control = CreateWindowExW(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                                   r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                                   ControlId(id), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Remembers the unscaled rectangle, so LayOut can compute the place afresh at another density.
    placed_.push_back({control, rect, look, label});
    return control;
  };
  int id = kInfoLabelBase;
  // The labels get consecutive numbers in table order, starting at kInfoLabelBase.
  for (const design::InfoLabel& label : design::kInfoLabels) {
    const bool link = label.look == design::InfoLook::Link;
    HWND control =
        make(L"STATIC", InfoText(label), SS_LEFT | SS_NOPREFIX | (link ? SS_NOTIFY : 0),
             {label.left, label.top, 0, label.height}, label.look, true, panel_->Handle(), id++);
    if (link) label6_ = std::make_unique<LinkLabel>(control, failures_);
  }
  // The button is a child of the dialog itself, so its clicks arrive without passing through the
  // panel.
  okButton_ = make(L"BUTTON", Widen(design::kOKCaption), WS_TABSTOP | BS_DEFPUSHBUTTON,
                   design::kOKButton, design::InfoLook::SmallBold, false, Handle(), IDOK);
  MakeGlyph();
}

HFONT TAboutBox2::FontOf(design::InfoLook look) const {
  switch (look) {
    case design::InfoLook::SmallBold:
      return fonts_->smallBold.get();
    case design::InfoLook::Link:
      return fonts_->link.get();
    case design::InfoLook::Plain:
      break;
  }
  return fonts_->system.get();
}

// The frame around the designed client area, where the dialog stands.
void TAboutBox2::SizeFrame() {
  // Scales the client size first and then adds the frame. The outer size is taken as differences,
  // since a frame around a client area at (0, 0) starts at negative coordinates: -3 to 403 is 406
  // wide.
  const RECT frame = OuterRectFor(
      {0, 0, dpi_.Scale(design::kInfoClientWidth), dpi_.Scale(design::kInfoClientHeight)}, kStyle,
      kExStyle, false, dpi_);
  SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TAboutBox2::LayOut() {
  if (placed_.empty()) return;  // not shown yet: made later at the density then
  SizeFrame();
  // Works from the design rectangles, not from the present positions, so rounding does not add up
  // over repeated density changes.
  for (const Placed& p : placed_) {
    const HFONT font = FontOf(p.look);
    SendMessageW(p.control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    RECT r = dpi_.Scale(p.rect);
    if (p.label) {
      // The list keeps no texts, so the label's own text is read back to measure it in the new
      // font.
      const std::wstring text = WindowTextOf(p.control);
      r.right = r.left + TextWidth(font, text.c_str(), static_cast<int>(text.size()));
    }
    SetWindowPos(p.control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }

  if (glyph_ != nullptr) MakeGlyph();
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The glyph at the button's left, the caption centred in the rest; made when
// the dialog is first shown, not at start-up.
void TAboutBox2::MakeGlyph() {
  // LayOut calls this again after a density change, so the earlier list is released before a new
  // one is made.
  if (glyph_ != nullptr) ImageList_Destroy(glyph_);
  const int size = dpi_.Scale(design::kGlyphSize);
  glyph_ = ImageList_Create(size, size, ILC_COLOR32, 1, 0);
  HBITMAP bitmap = MakeCheckMarkGlyph(size);
  ImageList_Add(glyph_, bitmap, nullptr);
  // ImageList_Add copies the bitmap, so it can be deleted at once.
  DeleteObject(bitmap);
  BUTTON_IMAGELIST images{};
  images.himl = glyph_;
  images.margin = {dpi_.Scale(design::kGlyphMargin), 0, 0, 0};
  images.uAlign = BUTTON_IMAGELIST_ALIGN_LEFT;
  // The button draws from the list but does not own it, so glyph_ must live on until it is
  // replaced or the dialog is destroyed.
  SendMessageW(okButton_, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&images));
}

void TAboutBox2::Centre() {
  // The main window's monitor is used; without a main window, the dialog's own.
  const HWND active = focus_.MainWindow();
  const HMONITOR monitor =
      MonitorFromWindow(active != nullptr ? active : Handle(), MONITOR_DEFAULTTOPRIMARY);
  // The dialog takes the density of the monitor it is going to, and is made
  // at it.
  if (placed_.empty()) {
    if (active != nullptr) dpi_ = DpiOf(active);
    MakeControls();
  }
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // Without the monitor's measures the dialog stays where it is.
  if (!GetMonitorInfoW(monitor, &info)) return;
  RECT outer{};
  // Measured only now, because MakeControls may just have given the window its real size.
  GetWindowRect(Handle(), &outer);
  const LONG width = outer.right - outer.left;
  const LONG height = outer.bottom - outer.top;
  // This is the whole monitor, including the part under a taskbar.
  const RECT& screen = info.rcMonitor;
  // Adding the monitor's left edge makes this work on a second screen: from 1920 to 3840 with a
  // width of 400, the place is 1920 + (1920 - 400) / 2 = 2680.
  SetWindowPos(Handle(), nullptr, screen.left + (screen.right - screen.left - width) / 2,
               screen.top + (screen.bottom - screen.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- InfoDialogView ---------------------------------------------------------

bool TAboutBox2::IsShown() const { return IsWindowVisible(Handle()) != FALSE; }

bool TAboutBox2::IsMinimised() const { return IsIconic(Handle()) != FALSE; }

ScreenPoint TAboutBox2::Place() const {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(Handle(), &placement);
  // The normal position is the restored one, so a minimised dialog still reports where it will
  // reappear. MoveTo uses the same coordinates, so a place read here can be given back there.
  return {placement.rcNormalPosition.left, placement.rcNormalPosition.top};
}

void TAboutBox2::MoveTo(ScreenPoint place) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(Handle(), &placement);
  RECT& normal = placement.rcNormalPosition;
  // Shifts both corners and so keeps the size: with left at 100 and a target of 250, everything
  // moves by 150.
  OffsetRect(&normal, place.x - normal.left, place.y - normal.top);
  // SetWindowPlacement also applies a show state, so it is chosen to keep a hidden dialog hidden
  // and to leave the activation alone.
  placement.showCmd = IsShown() ? SW_SHOWNOACTIVATE : SW_HIDE;
  SetWindowPlacement(Handle(), &placement);
}

void TAboutBox2::Show() {
  if (placed_.empty()) MakeControls();  // placed before its first showing, but not centred
  ShowWindow(Handle(), SW_SHOW);
}

void TAboutBox2::Restore() { ShowWindow(Handle(), SW_RESTORE); }

void TAboutBox2::BringToFront() {
  SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(Handle());
  SetActiveWindow(Handle());
  // An already active dialog gets no new WM_ACTIVATE, whose handler would set this focus, so it is
  // set here too.
  SetFocus(okButton_);
}

// The window and its controls are kept for the next showing.
void TAboutBox2::Hide() { ShowWindow(Handle(), SW_HIDE); }

std::string TAboutBox2::Label6Caption() const {
  // Never shown yet: the labels are made at the first showing.
  if (label6_ == nullptr) return std::string(design::MakerSetting(design::MakerText::Host));
  return Narrow(WindowTextOf(label6_->Handle()));
}

void TAboutBox2::OpenWebAddress(const std::string& address) {
  // The shell is loaded on the first use of the link, not at start-up.
  using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
  // Static, so the look-up happens once; the library stays loaded because the function pointer is
  // used again on later clicks.
  static const auto shellExecute =
      DllFunction<ShellExecuteFn>(LoadLibraryW(L"shell32.dll"), "ShellExecuteW");
  if (shellExecute == nullptr) return;
  shellExecute(Handle(), L"open", Widen(address).c_str(), nullptr, nullptr, SW_SHOW);
}

// ---- Messages -------------------------------------------------------------------

LRESULT TAboutBox2::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE: {
      const bool active = LOWORD(wParam) != WA_INACTIVE;
      // Reports gaining and losing activation alike; lParam is the other window involved and can
      // be null.
      focus_.Activated(Handle(), active, reinterpret_cast<HWND>(lParam));
      if (active) SetFocus(okButton_);
      return 0;
    }
    case WM_COMMAND:
      // The low word is the control's number and the high word the notification, so other
      // notifications from the button are ignored.
      if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
        program_.OKButtonClick();
      } else if (label6_ != nullptr && reinterpret_cast<HWND>(lParam) == label6_->Handle() &&
                 HIWORD(wParam) == STN_CLICKED) {
        program_.Label6Click();
      }
      return 0;     // IDCANCEL (Esc): no cancel button, nothing happens
    case WM_CLOSE:  // the close box, Alt+F4, the system menu
      // Handled here because the default answer to WM_CLOSE destroys the window, while this object
      // still uses it.
      program_.OKButtonClick();
      return 0;
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      const auto control = reinterpret_cast<HWND>(lParam);
      // Stays in force for plain labels and for controls that are not in the list.
      COLORREF colour = GetSysColor(COLOR_WINDOWTEXT);
      for (const Placed& p : placed_) {
        if (p.control != control) continue;
        if (p.look == design::InfoLook::Link) colour = kLinkColour;
        if (p.look == design::InfoLook::SmallBold) colour = kBoldColour;
      }
      SetTextColor(dc, colour);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      // The brush belongs to the system and must not be deleted.
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_DPICHANGED: {
      dpi_ = Dpi(HIWORD(wParam));
      // Before the first showing there are no fonts to renew; MakeControls then makes them at the
      // density of that moment.
      if (fonts_ != nullptr) fonts_ = std::make_unique<FontSet>(dpi_);
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      // Only the place is taken from the suggested rectangle; LayOut computes the size from the
      // design.
      SetWindowPos(Handle(), nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      LayOut();
      return 0;
    }
    default:
      return Default(message, wParam, lParam);
  }
}

}  // namespace vantiro::win32
