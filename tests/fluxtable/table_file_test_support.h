// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the table-file tests share: scratch folders, file bytes and listings,
// tables whose cells name their positions, and the outcome of a load or a
// save as one comparable text, also from a child process (POSIX only).

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fluxtable/errors.h"
#include "fluxtable/flux_table.h"

namespace vantiro::test {

namespace fs = std::filesystem;

inline const std::string kFixtures = std::string(VANTIRO_FIXTURES) + "/fluxtable/";
inline constexpr int kCells = FluxTable::kColumns * FluxTable::kRows;

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out) << path;
}

// Every entry below `dir`, as paths relative to it, sorted.
inline std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    names.push_back(entry.path().lexically_relative(dir).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The open file descriptors of the process; on Windows its handles (Wine
// counts none).
inline int OpenDescriptorCount() {
#ifdef _WIN32
  DWORD count = 0;
  ::GetProcessHandleCount(::GetCurrentProcess(), &count);
  return static_cast<int>(count);
#else
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
#endif
}

#ifdef _WIN32
// What Windows tells of the file at `path`: attributes, size, number of
// names, identity on its volume. All zero when it cannot be opened.
inline BY_HANDLE_FILE_INFORMATION FileInformation(const fs::path& path) {
  const HANDLE file = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
  BY_HANDLE_FILE_INFORMATION info{};
  if (file != INVALID_HANDLE_VALUE) {
    ::GetFileInformationByHandle(file, &info);
    ::CloseHandle(file);
  }
  return info;
}
#endif

// The number of names of the file at `path` (std::filesystem says 1 on
// Windows whatever the truth).
inline std::uintmax_t LinkCount(const fs::path& path) {
#ifdef _WIN32
  return FileInformation(path).nNumberOfLinks;
#else
  return fs::hard_link_count(path);
#endif
}

// A fresh folder under the system's temporary folder, removed with all it
// holds at the end of the test.
class TempFolder {
 public:
  TempFolder() {
#ifdef _WIN32
    std::random_device random;
    do {
      path_ = fs::temp_directory_path() / ("fluxtable-test-" + std::to_string(random()));
    } while (!fs::create_directory(path_));
#else
    std::string pattern = (fs::temp_directory_path() / "fluxtable-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
#endif
  }
  ~TempFolder() {
    // Permission bits and read-only attributes set by a test must not keep
    // the folder from going.
    for (const auto& entry : fs::recursive_directory_iterator(path_)) {
#ifdef _WIN32
      ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
#else
      if (entry.is_directory() && !entry.is_symlink()) ::chmod(entry.path().c_str(), 0700);
#endif
    }
#ifndef _WIN32
    ::chmod(path_.c_str(), 0700);
#endif
    fs::remove_all(path_);
  }
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// "c,r": the text of cell (c, r) in most fixture files, whose line n holds
// the position of the cell it fills.
inline std::string Position(int index) {
  return std::to_string(index % FluxTable::kColumns) + "," +
         std::to_string(index / FluxTable::kColumns);
}

inline FluxTable TableOf(const std::function<std::string(int)>& text) {
  FluxTable table;
  for (int i = 0; i < kCells; ++i) {
    table.SetCell(i % FluxTable::kColumns, i / FluxTable::kColumns, text(i));
  }
  return table;
}

inline const FluxTable kOldTable = TableOf([](int i) { return "old " + Position(i); });

inline void ExpectCells(const FluxTable& table, const std::function<std::string(int)>& expected) {
  for (int i = 0; i < kCells; ++i) {
    const int column = i % FluxTable::kColumns;
    const int row = i / FluxTable::kColumns;
    EXPECT_EQ(table.Cell(column, row), expected(i)) << "cell (" << column << ", " << row << ")";
  }
}

// What a save of these cells writes: each cell followed by CR LF.
inline std::string SavedForm(const std::function<std::string(int)>& cells) {
  std::string bytes;
  for (int i = 0; i < kCells; ++i) bytes += cells(i) + "\r\n";
  return bytes;
}

// "EInOutError <code> <message>" for the fault that `action` raises, "ok"
// when it raises none.
inline std::string Outcome(const std::function<void()>& action) {
  try {
    action();
    return "ok";
  } catch (const EInOutError& e) {
    return "EInOutError " + std::to_string(e.ErrorCode()) + " " + e.Message();
  } catch (const std::exception& e) {
    return std::string("other fault: ") + e.what();
  }
}

inline std::string InOutError(int code, const std::string& message) {
  return "EInOutError " + std::to_string(code) + " " + message;
}

#ifndef _WIN32
// Runs `action` in a child process and returns its Outcome. As root the
// child first becomes user and group 65534 ("nobody"), for whom permission
// bits count; `prepare` runs in the child before that.
inline std::string OutcomeInChild(
    const std::function<void()>& action, bool asNobody,
    const std::function<void()>& prepare = [] {}) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    ::close(pipeEnds[0]);
    prepare();
    std::string result;
    if (asNobody && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
         ::setresuid(65534, 65534, 65534) != 0)) {
      result = "could not become nobody";
    } else {
      result = Outcome(action);
    }
    const ssize_t written = ::write(pipeEnds[1], result.data(), result.size());
    ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  std::string result;
  char buffer[512];
  for (ssize_t count; (count = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) break;
    result.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result += " (child failed)";
  return result;
}
#endif

}  // namespace vantiro::test
