// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real vantiro.exe, started in the working folder of the test and driven
// from outside as a user would: real input (SendInput for the keys, the
// pointer and its buttons), its windows found by class and control
// identifier, their texts read with WM_GETTEXT. Everything waits by polling
// for what it expects, with a time limit, so a test fails instead of
// hanging.

#include <windows.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "calc/form_fields.h"
#include "win32/control_ids.h"
#include "win32/text_1252.h"

namespace vantiro::testing {

// Waits until `condition` holds, at most `limit`; whether it held. Handles
// the messages of the test's own windows meanwhile (the program's activation
// sends them some).
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

inline std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// A window's text through WM_GETTEXT, also across processes.
inline std::wstring WideTextOf(HWND window) {
  wchar_t text[1024] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                      5000, &copied);
  return std::wstring(text, copied);
}

// The same in Windows-1252, as the core writes it.
inline std::string TextOf(HWND window) { return win32::Narrow(WideTextOf(window)); }

// ---- Input ------------------------------------------------------------------

// From the first call on, for the rest of this process, the pointer moves
// and its buttons go down and up by the tests' SendInput alone; whether that
// holds.
//
// Wine also moves the pointer after the X server's reports of X's pointer,
// and under Wine every jump of the pointer by SendInput made such a report
// that came late and told where the pointer had been before the jump: to
// warp X's pointer along, the sending process grabs X's pointer first, and X
// tells Wine's desktop process that the pointer entered the desktop window,
// where it still was. The desktop process passes that on as a move when it
// gets to it, on a busy machine often between the press and the release of
// the next click: a radio button saw the pointer leave with its button down
// and took the release for no click.
//
// So a low-level mouse hook refuses all mouse input that was not sent with
// SendInput. With it in place, Wine hands the tests' input on only after the
// hook's answer and no longer warps X's pointer at all; X's pointer is first
// put where no window of the tests ever is (the top right corner of the
// screen), so that Wine, which asks X where the pointer is once the pointer
// has rested for 100 ms (tooltips do), finds it over no window of the
// program. The hook runs on a thread of its own that does nothing else, and
// each SendInput of the pointer waits for its answer, so the pointer's input
// stays in order with the keys.
class SentPointerInputOnly {
 public:
  static bool InPlace() {
    static const SentPointerInputOnly hook;
    return hook.installed_;
  }

 private:
  SentPointerInputOnly() {
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, 0);
    ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (ready_ == nullptr) return;
    if (HANDLE thread = CreateThread(nullptr, 0, &HookThread, this, 0, nullptr)) {
      WaitForSingleObject(ready_, INFINITE);
      CloseHandle(thread);
    }
    CloseHandle(ready_);
  }

  // Installs the hook and answers its calls for the rest of the process.
  static DWORD WINAPI HookThread(void* self) {
    auto* hook = static_cast<SentPointerInputOnly*>(self);
    const HHOOK handle =
        SetWindowsHookExW(WH_MOUSE_LL, &RefuseUnsent, GetModuleHandleW(nullptr), 0);
    hook->installed_ = handle != nullptr;
    SetEvent(hook->ready_);
    MSG message;
    while (handle != nullptr && GetMessageW(&message, nullptr, 0, 0) > 0) {
    }
    return 0;
  }

  static LRESULT CALLBACK RefuseUnsent(int code, WPARAM wParam, LPARAM lParam) {
    const auto* input = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
    if (code == HC_ACTION && (input->flags & LLMHF_INJECTED) == 0) return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  HANDLE ready_ = nullptr;
  bool installed_ = false;
};

inline void SendKey(WORD virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

// Presses and releases `key` while `modifiers` are held.
inline void PressKey(WORD key, std::initializer_list<WORD> modifiers = {}) {
  for (WORD m : modifiers) SendKey(m, false);
  SendKey(key, false);
  SendKey(key, true);
  for (auto m = modifiers.end(); m != modifiers.begin();) SendKey(*--m, true);
}

// Types characters as the keyboard's text input (VK_PACKET): each arrives as
// WM_CHAR.
inline void TypeText(const std::wstring& text) {
  for (wchar_t c : text) {
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wScan = input[1].ki.wScan = c;
    input[0].ki.dwFlags = KEYEVENTF_UNICODE;
    input[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof input[0]);
  }
}

enum class Button { Left, Right };

// The pointer to a point of the screen, in the same stream of input as the
// keys and the buttons (SetCursorPos would not be ordered with them).
inline INPUT PointerTo(POINT screen) {
  const long width = GetSystemMetrics(SM_CXSCREEN);
  const long height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Normalised to 0..65535, rounded up so that Windows' rounding down gives
  // the pixel back.
  input.mi.dx = static_cast<LONG>((screen.x * 65536L + width - 1) / width);
  input.mi.dy = static_cast<LONG>((screen.y * 65536L + height - 1) / height);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return input;
}

inline void MoveTo(POINT screen) {
  INPUT input = PointerTo(screen);
  SendInput(1, &input, sizeof input);
}

// A button pressed or released at a point, at `time` (milliseconds of
// GetTickCount; 0: when Windows takes the input).
inline void SendButton(Button button, bool up, POINT screen, DWORD time = 0) {
  INPUT input = PointerTo(screen);
  input.mi.time = time;
  if (button == Button::Left) {
    input.mi.dwFlags |= up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
  } else {
    input.mi.dwFlags |= up ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN;
  }
  SendInput(1, &input, sizeof input);
}

// A point of a window's client area on the screen.
inline POINT ScreenPoint(HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  return p;
}

inline void Click(POINT screen, Button button = Button::Left) {
  SendButton(button, false, screen);
  SendButton(button, true, screen);
}

// Two left clicks 10 ms apart by their time stamps, as a user's quick
// double-click: Windows takes them for one however late this process gets to
// send them (a busy machine may hold it longer than the double-click time
// between two calls).
inline void DoubleClick(POINT screen) {
  const DWORD now = GetTickCount();
  for (DWORD ago : {30u, 20u, 10u, 0u}) {
    SendButton(Button::Left, ago == 20u || ago == 0u, screen, now - ago);
  }
}

// ---- The program -------------------------------------------------------------

// A path for Windows: a Unix path becomes one on Wine's drive Z:.
inline std::wstring WindowsPath(std::string path) {
  if (!path.empty() && path[0] == '/') {
    for (char& c : path) {
      if (c == '/') c = '\\';
    }
    path = "Z:" + path;
  }
  return win32::FromUtf8(path);
}

class ProgramUnderTest {
 public:
  // Starts `program` in the process's working folder and waits for its main
  // window to show and take the focus; not at all unless the tests alone
  // move the pointer.
  explicit ProgramUnderTest(const std::string& program) {
    if (!SentPointerInputOnly::InPlace()) return;
    std::wstring commandLine = L"\"" + WindowsPath(program) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info)) {
      return;
    }
    process_ = info.hProcess;
    thread_ = info.dwThreadId;
    CloseHandle(info.hThread);
    WaitUntil([&] {
      main_ = FindWindowOfClass(win32::kMainWindowClass);
      return main_ != nullptr && IsWindowVisible(main_) && FocusedWindow() != nullptr;
    });
  }
  ProgramUnderTest(const ProgramUnderTest&) = delete;
  ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;
  ~ProgramUnderTest() {
    if (process_ == nullptr) return;
    if (Running()) {
      TerminateProcess(process_, 99);
      WaitForSingleObject(process_, 10000);
    }
    CloseHandle(process_);
  }

  bool Started() const { return main_ != nullptr; }
  HWND Main() const { return main_; }
  HWND Control(int id) const { return GetDlgItem(main_, id); }
  HWND Slot(vantiro::Slot slot) const { return Control(win32::ControlIdOf(slot)); }
  HWND Grid() const { return Control(win32::kStringGrid1Id); }
  std::string Text(vantiro::Slot slot) const { return TextOf(Slot(slot)); }

  // The program's top-level windows of a class (visible or not), in z-order.
  std::vector<HWND> WindowsOfClass(const wchar_t* className) const {
    struct Search {
      DWORD process;
      const wchar_t* className;
      std::vector<HWND> found;
    } search{ProcessId(), className, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
          auto* s = reinterpret_cast<Search*>(data);
          DWORD process = 0;
          GetWindowThreadProcessId(window, &process);
          if (process == s->process && ClassOf(window) == s->className) s->found.push_back(window);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }
  HWND FindWindowOfClass(const wchar_t* className) const {
    const std::vector<HWND> found = WindowsOfClass(className);
    return found.empty() ? nullptr : found.front();
  }
  HWND InfoDialog() const { return FindWindowOfClass(win32::kInfoDialogClass); }
  // A message box of the program that is showing.
  HWND MessageBox() const {
    for (HWND box : WindowsOfClass(L"#32770")) {
      if (IsWindowVisible(box)) return box;
    }
    return nullptr;
  }

  // The window of the program that has the keyboard focus, and the active one.
  HWND FocusedWindow() const { return GuiThreadInfo().hwndFocus; }
  HWND ActiveWindow() const { return GuiThreadInfo().hwndActive; }
  HWND CaptureWindow() const { return GuiThreadInfo().hwndCapture; }

  bool Running() const { return WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }
  // Waits for the end of the program; its exit code, or -1 when it runs on.
  int WaitForExit() const {
    if (WaitForSingleObject(process_, 10000) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return static_cast<int>(code);
  }

  // Presses Tab and waits for the focus to leave `from`: the program has
  // then handled all input given before. (Input is handled in order; Tab
  // moves the focus in every field.)
  bool TabOutOf(HWND from) const {
    PressKey(VK_TAB);
    return WaitUntil([&] { return FocusedWindow() != from; });
  }

  // Gives the focus to a control of the main window by a click into it;
  // whether it took the focus. (The press gives the focus; what the release
  // does may still be on its way.)
  [[nodiscard]] bool ClickInto(HWND control) {
    RECT r{};
    GetClientRect(control, &r);
    Click(ScreenPoint(control, r.right / 2, r.bottom / 2));
    return WaitUntil([&] { return FocusedWindow() == control; });
  }

 private:
  DWORD ProcessId() const { return process_ != nullptr ? GetProcessId(process_) : 0; }
  GUITHREADINFO GuiThreadInfo() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(thread_, &info);
    return info;
  }

  HANDLE process_ = nullptr;
  DWORD thread_ = 0;
  HWND main_ = nullptr;
};

}  // namespace vantiro::testing
