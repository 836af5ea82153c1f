// SPDX-License-Identifier: GPL-3.0-or-later
// A real kill loop: a helper process rewrites a table with a second name in
// place, over and over, and is killed (SIGKILL; TerminateProcess on
// Windows) at a random moment, a few hundred times. After each kill the
// next load must find the one table or the other, byte for byte, and
// nothing beside it. The figures (kills, kills that fell within a rewrite,
// tables found part old, part new before the load) are printed and are the
// test's properties; VANTIRO_KILL_RUNS sets the number of kills.
#include "fluxtable/flux_table_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/fluxtable/table_file_test_support.h"

namespace vantiro {
namespace {

using namespace test;

// Two tables of different sizes, differing in every line: a rewrite from
// one to the other claims room or cuts the end, in turn.
const FluxTable kTableA = TableOf([](int i) { return "A " + Position(i); });
const FluxTable kTableB = TableOf([](int i) { return "table B " + Position(i) + " Jy"; });
const std::string kBytesA = SavedForm([](int i) { return "A " + Position(i); });
const std::string kBytesB = SavedForm([](int i) { return "table B " + Position(i) + " Jy"; });

// Saves A and B over `file` in turn, for good.
[[noreturn]] void SaveForever(const std::string& file) {
  for (bool a = true;; a = !a) {
    try {
      SaveFluxTable(a ? kTableA : kTableB, file);
    } catch (...) {
      std::_Exit(1);
    }
  }
}

// 300 kills take about 4 s on Linux; under Wine, where each start of the
// saver takes a third of a second, 20 of them take about 7 s (the full
// figures come from a run with VANTIRO_KILL_RUNS=300).
int KillRuns() {
  const char* runs = std::getenv("VANTIRO_KILL_RUNS");
#ifdef _WIN32
  constexpr int kDefaultRuns = 20;
#else
  constexpr int kDefaultRuns = 300;
#endif
  return runs != nullptr ? std::atoi(runs) : kDefaultRuns;
}

#ifdef _WIN32
constexpr const wchar_t* kSaverVariable = L"VANTIRO_KILL_LOOP_FILE";

// Started again with the variable set, this program is the saver.
[[maybe_unused]] const bool kIsSaver = [] {
  wchar_t path[MAX_PATH];
  if (::GetEnvironmentVariableW(kSaverVariable, path, MAX_PATH) == 0) return false;
  std::string name;
  for (const wchar_t* c = path; *c != L'\0'; ++c) name += static_cast<char>(*c);
  DWORD count = 0;
  ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), "busy", 4, &count, nullptr);
  SaveForever(name);
}();

// Starts the saver on `file`, lets it run for `delay`, and kills it.
void SaveAndKillAfter(const fs::path& file, std::chrono::microseconds delay) {
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  HANDLE output = nullptr;
  HANDLE childOutput = nullptr;
  ASSERT_TRUE(::CreatePipe(&output, &childOutput, &inherited, 0));
  ::SetHandleInformation(output, HANDLE_FLAG_INHERIT, 0);
  wchar_t program[MAX_PATH];
  ::GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring commandLine = L"\"" + std::wstring(program) + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = childOutput;
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process = {};
  ::SetEnvironmentVariableW(kSaverVariable, file.c_str());
  const bool started = ::CreateProcessW(program, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process) != 0;
  ::SetEnvironmentVariableW(kSaverVariable, nullptr);
  ::CloseHandle(childOutput);
  ASSERT_TRUE(started);
  char said[4] = {};
  DWORD count = 0;
  ::ReadFile(output, said, sizeof said, &count, nullptr);
  ::CloseHandle(output);
  const auto until = std::chrono::steady_clock::now() + delay;
  while (std::chrono::steady_clock::now() < until) {
  }
  ::TerminateProcess(process.hProcess, 9);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  ::CloseHandle(process.hProcess);
  ::CloseHandle(process.hThread);
}
#else
// Starts the saver on `file`, lets it run for `delay` once it has said it
// runs, and kills it.
void SaveAndKillAfter(const fs::path& file, std::chrono::microseconds delay) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeEnds[0]);
    if (::write(pipeEnds[1], "busy", 4) != 4) std::_Exit(1);
    SaveForever(file.string());
  }
  ::close(pipeEnds[1]);
  char said[4];
  const ssize_t count = ::read(pipeEnds[0], said, sizeof said);
  ::close(pipeEnds[0]);
  ASSERT_EQ(count, 4);
  const auto until = std::chrono::steady_clock::now() + delay;
  while (std::chrono::steady_clock::now() < until) {
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself";
}
#endif

// How long two in-place saves take here: the span the kills fall in, from
// the saver's start.
std::chrono::microseconds SpanOfSomeSaves(const fs::path& file) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 2; ++i) SaveFluxTable(i % 2 == 0 ? kTableA : kTableB, file.string());
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start);
}

TEST(InPlaceRewriteKillLoop, EveryKillLeavesOneTableOrTheOtherAfterTheNextLoad) {
  TempFolder folder;
  const fs::path file = folder / "rausch.txt";
  const fs::path journal = folder / ".vantiro-journal-rausch.txt";
  WriteBytes(file, kBytesA);
  fs::create_hard_link(file, folder / "copy.txt");
  const std::chrono::microseconds span = SpanOfSomeSaves(file);
  std::mt19937 random(12345);
  // A saver just started runs slower than this one, warmed up: the kills
  // fall within what would be its first twenty saves here.
  std::uniform_int_distribution<long long> delay(0, 10 * span.count());
  const int runs = KillRuns();
  int withinARewrite = 0;
  int mixedBeforeTheLoad = 0;
  int damaged = 0;
  for (int run = 0; run < runs; ++run) {
    SaveAndKillAfter(file, std::chrono::microseconds(delay(random)));
    if (fs::exists(journal)) ++withinARewrite;
    const std::string left = ReadBytes(file);
    if (left != kBytesA && left != kBytesB) ++mixedBeforeTheLoad;
    FluxTable table;
    ASSERT_EQ(Outcome([&] { LoadFluxTable(table, file.string()); }), "ok");
    const std::string after = ReadBytes(file);
    if (after != kBytesA && after != kBytesB) ++damaged;
    ASSERT_EQ(Listing(folder.path()), (std::vector<std::string>{"copy.txt", "rausch.txt"}));
  }
  EXPECT_EQ(damaged, 0);
  std::printf("two in-place saves here: %lld us\n", static_cast<long long>(span.count()));
  std::printf(
      "%d kills, %d within an in-place rewrite (journal found), %d tables part old, "
      "part new before the load, %d damaged after it\n",
      runs, withinARewrite, mixedBeforeTheLoad, damaged);
  RecordProperty("kills", runs);
  RecordProperty("within_a_rewrite", withinARewrite);
  RecordProperty("mixed_before_the_load", mixedBeforeTheLoad);
  RecordProperty("damaged_after_the_load", damaged);
}

}  // namespace
}  // namespace vantiro
