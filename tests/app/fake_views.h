// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Stand-ins for a window system, for running the program headless: views
// that record what they are asked (each port of app/ports.h), a mouse that
// delivers presses and releases the way a window system does, and a scratch
// working folder for "rausch.txt".

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "app/grid_model.h"
#include "app/ports.h"

namespace vantiro::testing {

struct ShownBox {
  std::string caption;
  std::string text;
  friend bool operator==(const ShownBox&, const ShownBox&) = default;
};

class RecordingFailureBox final : public FailureBox {
 public:
  void Show(const std::string& caption, const std::string& text) override {
    shown.push_back({caption, text});
  }
  // The texts shown, captions left out.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const ShownBox& box : shown) texts.push_back(box.text);
    return texts;
  }
  std::vector<ShownBox> shown;
};

// Form1 apart from its fields, as it starts: its caption, the table shown,
// 737 wide, open.
class RecordingMainWindow final : public MainWindowView {
 public:
  void SetCaption(const std::string& text) override {
    caption = text;
    calls.push_back("SetCaption");
  }
  void ShowTable(bool shown) override {
    tableShown = shown;
    calls.push_back(shown ? "ShowTable" : "HideTable");
  }
  void SetOuterWidth(int width) override {
    outerWidth = width;
    calls.push_back("SetOuterWidth " + std::to_string(width));
  }
  void CloseWindow() override {
    open = false;
    calls.push_back("CloseWindow");
  }
  void Activate() override { calls.push_back("Activate"); }

  std::string caption = "TSYS  by Orvel";
  bool tableShown = true;
  int outerWidth = 737;
  bool open = true;
  std::vector<std::string> calls;
};

// AboutBox2: hidden, Label6 showing the maker's host.
// AboutBox2 as it stands: shown or not, minimised or not, where it is; the
// calls that change it are logged ("Centre", "MoveTo 40,50", "Show",
// "Restore", "BringToFront", "Hide").
class RecordingInfoDialog final : public InfoDialogView {
 public:
  bool IsShown() const override { return shown; }
  bool IsMinimised() const override { return minimised; }
  void Centre() override {
    place = kCentre;
    calls.push_back("Centre");
  }
  ScreenPoint Place() const override { return place; }
  void MoveTo(ScreenPoint to) override {
    place = to;
    calls.push_back("MoveTo " + std::to_string(to.x) + "," + std::to_string(to.y));
  }
  void Show() override {
    shown = true;
    calls.push_back("Show");
  }
  void Restore() override {
    minimised = false;
    calls.push_back("Restore");
  }
  void BringToFront() override { calls.push_back("BringToFront"); }
  void Hide() override {
    shown = false;
    calls.push_back("Hide");
  }
  std::string Label6Caption() const override { return label6; }
  void OpenWebAddress(const std::string& address) override { opened.push_back(address); }

  static constexpr ScreenPoint kCentre = {318, 255};
  bool shown = false;
  bool minimised = false;
  ScreenPoint place;
  std::string label6 = "www.vantiro.invalid";
  std::vector<std::string> opened;
  std::vector<std::string> calls;
};

// The window system's event queue: tasks wait until RunPosted.
class QueuedEvents final : public EventQueue {
 public:
  void Post(std::function<void()> task) override { tasks.push_back(std::move(task)); }
  // Runs the tasks posted so far and those they post, in order.
  void RunPosted() {
    while (!tasks.empty()) {
      const std::function<void()> task = std::move(tasks.front());
      tasks.erase(tasks.begin());
      task();
    }
  }
  std::vector<std::function<void()>> tasks;
};

// StringGrid1's control as it stands: where the focus is (the control, its
// editor or elsewhere), the editor's text and place, the scroll bars and
// the description; every call is logged by name.
class RecordingGridView final : public GridView {
 public:
  enum class Focus { Elsewhere, Grid, Editor };

  bool HasFocus() const override { return focus != Focus::Elsewhere; }
  void Repaint() override { ++repaints; }
  void ShowScroll(const GridScroll& s, const ScrollRanges& r) override {
    scroll = s;
    ranges = r;
  }
  void OpenEditor(const std::string& text, const PixelRect& where) override {
    editorOpen = true;
    editorText = text;
    editorAllSelected = true;
    editorRect = where;
    calls.push_back("OpenEditor");
  }
  void FocusEditor(FocusReason) override {
    focus = Focus::Editor;
    calls.push_back("FocusEditor");
  }
  void CloseEditor() override {
    if (focus == Focus::Editor) focus = Focus::Grid;
    editorOpen = false;
    calls.push_back("CloseEditor");
  }
  void SetEditorText(const std::string& text) override { editorText = text; }
  void PlaceEditor(const PixelRect& where) override { editorRect = where; }
  void DescribeCurrentCell(const std::string& text) override { descriptions.push_back(text); }

  Focus focus = Focus::Grid;
  bool editorOpen = false;
  std::string editorText;
  bool editorAllSelected = false;
  PixelRect editorRect;
  GridScroll scroll;
  ScrollRanges ranges;
  std::vector<std::string> descriptions;
  std::vector<std::string> calls;
  int repaints = 0;
};

// The mouse over StringGrid1 as a window system delivers it: a press over
// the open editor goes to the editor, not to the control; a press gives the
// control or the editor the focus first; the second press of a double-click
// comes as a double-click press alone; from a press to its release the mouse
// belongs to what was pressed, wherever the pointer goes.
class Mouse {
 public:
  Mouse(GridModel& grid, RecordingGridView& view) : grid_(grid), view_(view) {}

  void Press(MouseButton button, int x, int y, KeyModifiers modifiers = {}) {
    held_ = Under(x, y);
    TakeFocus(*held_);
    if (*held_ == Target::Grid) grid_.Press(button, modifiers, x, y);
  }
  void Release(MouseButton button, int x, int y) {
    const Target target = held_.value_or(Under(x, y));
    held_.reset();
    if (target == Target::Grid) grid_.Release(button, {}, x, y);
  }
  void Click(MouseButton button, int x, int y) {
    Press(button, x, y);
    Release(button, x, y);
  }
  // Press, release, the second press, release.
  void DoubleClick(MouseButton button, int x, int y) {
    Click(button, x, y);
    held_ = Under(x, y);
    TakeFocus(*held_);
    if (*held_ == Target::Grid) {
      grid_.DoubleClickPress(button, {}, x, y);
    } else {
      grid_.EditorDoubleClickPress(button);
    }
    Release(button, x, y);
  }
  // The centre of a cell as it shows now.
  std::pair<int, int> Centre(CellPosition cell) const {
    const PixelRect r = grid_.CellRect(cell);
    return {r.left + r.width / 2, r.top + r.height / 2};
  }

 private:
  enum class Target { Grid, Editor };
  Target Under(int x, int y) const {
    return view_.editorOpen && view_.editorRect.Contains(x, y) ? Target::Editor : Target::Grid;
  }

  void TakeFocus(Target target) {
    using Focus = RecordingGridView::Focus;
    const Focus now = target == Target::Grid ? Focus::Grid : Focus::Editor;
    if (view_.focus == now) return;
    const bool fromGrid = view_.focus != Focus::Elsewhere;
    view_.focus = now;
    grid_.FocusMoved(fromGrid, GridModel::FocusTarget::Grid);
    if (now == Focus::Grid) grid_.FocusEntered(FocusReason::Mouse);
  }

  GridModel& grid_;
  RecordingGridView& view_;
  std::optional<Target> held_;
};

// A new empty folder, the process's working folder while this lives.
class ScratchWorkingFolder {
 public:
  ScratchWorkingFolder() : previous_(std::filesystem::current_path()) {
    // A name no other folder has: create_directory is false for one that exists.
    std::random_device random;
    do {
      path_ = std::filesystem::temp_directory_path() / ("vantiro-app-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
    std::filesystem::current_path(path_);
  }
  ~ScratchWorkingFolder() {
    std::filesystem::current_path(previous_);
    // On Windows a folder goes only once no process works in it any more: a
    // program the test started may take a moment to end.
    std::error_code error;
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::filesystem::remove_all(path_, error);
      if (!error) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ScratchWorkingFolder(const ScratchWorkingFolder&) = delete;
  ScratchWorkingFolder& operator=(const ScratchWorkingFolder&) = delete;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace vantiro::testing
