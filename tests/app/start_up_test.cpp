// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_up.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "extended/bits.h"
#include "tests/app/fake_views.h"

namespace vantiro {
namespace {

using namespace vantiro::literals;

using Log = std::vector<std::string>;

// Records the steps in order, with what the program holds at each of them.
class RecordingWindowSystem final : public WindowSystem {
 public:
  FailureBox& Failures() override { return failures; }
  // Tasks are only queued here; they run when RunMessageLoop calls events.RunPosted(), not inside
  // Post.
  void Post(std::function<void()> task) override { events.Post(std::move(task)); }
  // A comma rather than a point, so the "decimal mark ," logged later by MakeMainWindow shows that
  // this answer reached the program's format.
  std::string DecimalSeparator() override {
    log.push_back("DecimalSeparator");
    return ",";
  }
  void SetApplicationTitle(const std::string& title) override {
    log.push_back("SetApplicationTitle " + title);
  }
  void MakeMainWindow(Program& program) override {
    // The calculator's start values are set before any window exists.
    log.push_back("MakeMainWindow with TA " + program.State().antennaTemperatureText + " (" +
                  BitsText(program.State().antennaTemperature) + "), decimal mark " +
                  program.Format().decimalMark);
    // The program gets pointers to members of this object, so the object must outlive their use;
    // DestroyWindows replaces them with null.
    program.AttachMainWindow(&fields, &window);
    attached = &program;
  }
  void MakeInfoDialog(Program& program) override {
    log.push_back("MakeInfoDialog");
    program.AttachInfoDialog(&dialog);
  }
  int RunMessageLoop() override {
    log.push_back("RunMessageLoop");
    attached->Info1Click();  // the program works while the loop runs
    events.RunPosted();
    return 0;
  }
  // Like RunMessageLoop, this dereferences attached, so MakeMainWindow must have run first.
  void DestroyWindows() override {
    log.push_back("DestroyWindows");
    attached->AttachMainWindow(nullptr, nullptr);
    attached->AttachInfoDialog(nullptr);
  }

  testing::RecordingFailureBox failures;
  testing::QueuedEvents events;
  MemoryFormFields fields;
  testing::RecordingMainWindow window;
  testing::RecordingInfoDialog dialog;
  // Not owned; null until MakeMainWindow sets it.
  Program* attached = nullptr;
  Log log;
};

TEST(RunProgram, BringsUpTheCalculatorThenTheWindowsThenRunsTheLoopAndTakesThemDown) {
  // Left over by someone else: the calculator computes in integers, so its
  // start values are rounded to nearest all the same.
  std::fesetround(FE_UPWARD);
  RecordingWindowSystem windows;
  EXPECT_EQ(RunProgram(windows), 0);
  // Put back before the comparisons, so that the upward mode does not leak into them or into later
  // tests in the same process.
  std::fesetround(FE_TONEAREST);
  // The whole log is compared, so a missing, extra or reordered step fails. The temperature is
  // checked as text and as bits, because a start value rounded upward could differ in its last bit
  // and still read 18364.1304.
  EXPECT_EQ(windows.log, (Log{"DecimalSeparator", "SetApplicationTitle Vantiro",
                              "MakeMainWindow with TA 18364.1304 (" +
                                  BitsText(18364.1304347826086971_x) + "), decimal mark ,",
                              "MakeInfoDialog", "RunMessageLoop", "DestroyWindows"}));
  // These calls come from the Info1Click made inside the loop.
  EXPECT_EQ(windows.dialog.calls, (Log{"Centre", "Show", "BringToFront"}));
  EXPECT_TRUE(windows.failures.shown.empty());
}

// The loop returns 3 because the 0 of the test above could not be told from a fixed result. No
// view is attached here, and posted tasks are dropped.
TEST(RunProgram, GivesTheExitCodeOfTheLoop) {
  struct Ending final : WindowSystem {
    FailureBox& Failures() override { return failures; }
    void Post(std::function<void()>) override {}
    std::string DecimalSeparator() override { return "."; }
    void SetApplicationTitle(const std::string&) override {}
    void MakeMainWindow(Program&) override {}
    void MakeInfoDialog(Program&) override {}
    int RunMessageLoop() override { return 3; }
    void DestroyWindows() override {}
    testing::RecordingFailureBox failures;
  } windows;
  EXPECT_EQ(RunProgram(windows), 3);
}

}  // namespace
}  // namespace vantiro
