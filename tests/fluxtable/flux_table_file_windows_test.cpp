// SPDX-License-Identifier: GPL-3.0-or-later
// The table file where Windows has its own ways: share modes of other
// programs, devices and pipes, the read-only attribute, file attributes and
// access lists, and failures of the disk in mid-save.
#include "fluxtable/flux_table_file.h"

#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fluxtable/errors.h"
#include "fluxtable/file_calls.h"
#include "fluxtable/flux_table_format.h"
#include "fluxtable/table_file_layer.h"
#include "tests/fluxtable/table_file_test_support.h"

namespace vantiro {
namespace {

using namespace test;

const std::string kOldBytes = SavedForm([](int i) { return "old " + Position(i); });
const std::string kNewBytes = SavedForm([](int i) { return "new " + Position(i); });
const FluxTable kNewTable = TableOf([](int i) { return "new " + Position(i); });

// ---------------------------------------------------------------------------
// Another program: this test program started again in a role.

constexpr const wchar_t* kRoleVariable = L"VANTIRO_TEST_ROLE";
constexpr const wchar_t* kFileVariable = L"VANTIRO_TEST_FILE";

void Say(const char (&word)[5]) {
  DWORD count = 0;
  ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), word, 4, &count, nullptr);
}

// The roles, one of which this program plays instead of running the tests
// when the variables name it and a table file (ASCII):
//   hold  opens the file for writing, sharing reading only, as an editor
//         that writes it would, says "held" and keeps it open until its
//         standard input ends;
//   save  saves kNewTable to the file, says "busy" half-way through writing
//         the new file and stops there for good, to be killed.
// It runs before the tests and before the system's FileCalls are set up, so
// the saver names its calls itself.
// Started with this variable set to "<call> <half>" and kFileVariable, the
// program saves kNewTable to the file in place (a file with a second name)
// and ends with exit code 9 at its <call>-th write or flush, after writing
// half of it when <half> is 1: a kill at that moment. It ends with 0 when
// the save ran to its end first, 1 when it failed.
constexpr const wchar_t* kDieAtVariable = L"VANTIRO_TEST_DIE_AT";
int callsSoFar = 0;
int dieAtCall = 0;
bool halfWrite = false;

[[maybe_unused]] const bool kIsDyingSaver = [] {
  wchar_t dieAt[32];
  wchar_t path[MAX_PATH];
  if (::GetEnvironmentVariableW(kDieAtVariable, dieAt, 32) == 0 ||
      ::GetEnvironmentVariableW(kFileVariable, path, MAX_PATH) == 0) {
    return false;
  }
  dieAtCall = std::wcstol(dieAt, nullptr, 10);
  halfWrite = std::wstring(dieAt).back() == L'1';
  const FileCalls dying = {
      ::CreateFileW, ::ReadFile,
      [](HANDLE file, LPCVOID bytes, DWORD count, LPDWORD written, LPOVERLAPPED) -> BOOL {
        if (++callsSoFar == dieAtCall) {
          if (halfWrite) ::WriteFile(file, bytes, count / 2, written, nullptr);
          ::ExitProcess(9);
        }
        return ::WriteFile(file, bytes, count, written, nullptr);
      },
      [](HANDLE file) -> BOOL {
        if (++callsSoFar == dieAtCall) ::ExitProcess(9);
        return ::FlushFileBuffers(file);
      },
      ::MoveFileExW};
  const ScopedFileCalls scope(dying);
  std::string name;
  for (const wchar_t* c = path; *c != L'\0'; ++c) name += static_cast<char>(*c);
  try {
    SaveFluxTable(kNewTable, name);
  } catch (...) {
    ::ExitProcess(1);
  }
  ::ExitProcess(0);
}();

[[maybe_unused]] const bool kIsOtherProgram = [] {
  wchar_t role[8];
  wchar_t path[MAX_PATH];
  if (::GetEnvironmentVariableW(kRoleVariable, role, 8) == 0 ||
      ::GetEnvironmentVariableW(kFileVariable, path, MAX_PATH) == 0) {
    return false;
  }
  if (std::wstring(role) == L"hold") {
    const HANDLE file = ::CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    Say(file != INVALID_HANDLE_VALUE ? "held" : "fail");
    char byte;
    DWORD count = 0;
    while (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &count, nullptr) && count > 0) {
    }
  } else {
    const FileCalls stopping = {
        ::CreateFileW, ::ReadFile,
        [](HANDLE file, LPCVOID bytes, DWORD count, LPDWORD written, LPOVERLAPPED) -> BOOL {
          ::WriteFile(file, bytes, count / 2, written, nullptr);
          Say("busy");
          ::Sleep(INFINITE);
          return FALSE;
        },
        ::FlushFileBuffers, ::MoveFileExW};
    const ScopedFileCalls scope(stopping);
    std::string name;
    for (const wchar_t* c = path; *c != L'\0'; ++c) name += static_cast<char>(*c);
    SaveFluxTable(kNewTable, name);
  }
  ::ExitProcess(0);
}();

// This test program started again in `role` on `file`; the end of the
// scope ends it (a holder lets go, a saver is killed).
class OtherProgram {
 public:
  OtherProgram(const wchar_t* role, const fs::path& file) {
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE childOutput = nullptr;
    HANDLE childInput = nullptr;
    ::CreatePipe(&output_, &childOutput, &inherited, 0);
    ::CreatePipe(&childInput, &input_, &inherited, 0);
    ::SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
    wchar_t program[MAX_PATH];
    ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childInput;
    startup.hStdOutput = childOutput;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    ::SetEnvironmentVariableW(kRoleVariable, role);
    ::SetEnvironmentVariableW(kFileVariable, file.c_str());
    started_ = ::CreateProcessW(program, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                nullptr, &startup, &process_) != 0;
    ::SetEnvironmentVariableW(kRoleVariable, nullptr);
    ::SetEnvironmentVariableW(kFileVariable, nullptr);
    ::CloseHandle(childOutput);
    ::CloseHandle(childInput);
    char said[4] = {};
    DWORD count = 0;
    if (started_) ::ReadFile(output_, said, sizeof said, &count, nullptr);
    said_.assign(said, count);
  }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;
  ~OtherProgram() { End(); }

  // What it said once it had taken up its role: "held", "busy" or "fail".
  const std::string& Said() const { return said_; }

  // Kills a saver; lets a holder go.
  void End() {
    if (!started_) return;
    started_ = false;
    ::CloseHandle(input_);  // a holder's sign to go
    if (::WaitForSingleObject(process_.hProcess, said_ == "busy" ? 0 : 30000) != WAIT_OBJECT_0) {
      ::TerminateProcess(process_.hProcess, 1);
      ::WaitForSingleObject(process_.hProcess, 30000);
    }
    ::CloseHandle(process_.hProcess);
    ::CloseHandle(process_.hThread);
    ::CloseHandle(output_);
  }

 private:
  HANDLE output_ = nullptr;
  HANDLE input_ = nullptr;
  PROCESS_INFORMATION process_ = {};
  bool started_ = false;
  std::string said_;
};

// A folder with "rausch.txt" holding kOldBytes.
struct TableFolder {
  TableFolder() { WriteBytes(file, kOldBytes); }
  TempFolder folder;
  fs::path file = folder / "rausch.txt";
};

// The outcome of a load of `file` into kNewTable's copy, with "cells
// changed" added when a failed load changed a cell.
std::string LoadOutcome(const fs::path& file) {
  FluxTable table = kNewTable;
  const std::string outcome = Outcome([&] { LoadFluxTable(table, file.string()); });
  if (outcome != "ok" && table.Cell(0, 0) != "new 0,0") return outcome + " (cells changed)";
  return outcome;
}

std::string SaveOutcome(const fs::path& file) {
  return Outcome([&] { SaveFluxTable(kNewTable, file.string()); });
}

const std::string kSharingViolation = InOutError(32, "E/A-Fehler 32");
const std::string kNotOpen = InOutError(104, "E/A-Fehler 104");
const std::string kNotAFile = InOutError(222, "Keine regul\xE4re Datei");
const std::string kAccessDenied = InOutError(5, "Dateizugriff verweigert");

// ---------------------------------------------------------------------------
// Other programs

// Each open of ours lets others read the file but not write it, and needs
// the same of every other open: a holder that writes keeps both load and
// save out, one that reads (sharing only reading) keeps the save out. A
// holder that lets others write cannot keep the file from being replaced in
// place, though it keeps it from being renamed over.
TEST(FluxTableFileOnWindows, ShareModesOfAnotherHolderDecideBetweenRefusalAndSave) {
  struct Case {
    const char* what;
    DWORD access;
    DWORD share;
    std::string load;
    std::string save;
  };
  const DWORD all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const Case cases[] = {
      {.what = "writer sharing reading",
       .access = GENERIC_WRITE,
       .share = FILE_SHARE_READ,
       .load = kNotOpen,
       .save = kSharingViolation},
      {.what = "writer sharing all",
       .access = GENERIC_WRITE,
       .share = all,
       .load = kNotOpen,
       .save = kSharingViolation},
      {.what = "reader sharing reading",
       .access = GENERIC_READ,
       .share = FILE_SHARE_READ,
       .load = "ok",
       .save = kSharingViolation},
      {.what = "reader sharing reading and writing",
       .access = GENERIC_READ,
       .share = FILE_SHARE_READ | FILE_SHARE_WRITE,
       .load = "ok",
       .save = "ok"},
      {.what = "reader sharing all",
       .access = GENERIC_READ,
       .share = all,
       .load = "ok",
       .save = "ok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TableFolder table;
    const HANDLE holder = ::CreateFileW(table.file.c_str(), c.access, c.share, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(LoadOutcome(table.file), c.load);
    EXPECT_EQ(SaveOutcome(table.file), c.save);
    ::CloseHandle(holder);
    EXPECT_EQ(ReadBytes(table.file), c.save == "ok" ? kNewBytes : kOldBytes);
    EXPECT_EQ(Listing(table.folder.path()), std::vector<std::string>{"rausch.txt"});
  }
}

TEST(FluxTableFileOnWindows, TableThatAnotherProgramWritesIsNeitherLoadedNorSavedAndStaysAsItWas) {
  TableFolder table;
  {
    const OtherProgram other(L"hold", table.file);
    ASSERT_EQ(other.Said(), "held");
    EXPECT_EQ(LoadOutcome(table.file), kNotOpen);
    EXPECT_EQ(SaveOutcome(table.file), kSharingViolation);
  }
  EXPECT_EQ(ReadBytes(table.file), kOldBytes);
  EXPECT_EQ(Listing(table.folder.path()), std::vector<std::string>{"rausch.txt"});
  EXPECT_EQ(SaveOutcome(table.file), "ok");  // once it has let go
}

// ---------------------------------------------------------------------------
// What is no file

TEST(FluxTableFileOnWindows, DevicesAndPipesAreRefusedWith222BeforeAnyByteMoves) {
  const std::string pipeName =
      "\\\\.\\pipe\\vantiro-test-" + std::to_string(::GetCurrentProcessId());
  std::vector<HANDLE> pipes;  // one instance for each open of ours
  for (int i = 0; i < 2; ++i) {
    pipes.push_back(::CreateNamedPipeW(std::wstring(pipeName.begin(), pipeName.end()).c_str(),
                                       PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, PIPE_UNLIMITED_INSTANCES,
                                       0, 0, 0, nullptr));
    ASSERT_NE(pipes.back(), INVALID_HANDLE_VALUE);
  }
  std::vector<std::string> names = {"NUL", pipeName};
  // A serial port is a device too, where there is one.
  const HANDLE port = ::CreateFileW(L"COM1", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (port != INVALID_HANDLE_VALUE) {
    ::CloseHandle(port);
    names.push_back("COM1");
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    FluxTable table = kNewTable;
    EXPECT_EQ(Outcome([&] { LoadFluxTable(table, name); }), kNotAFile);
    EXPECT_EQ(table.Cell(0, 0), "new 0,0");
    EXPECT_EQ(Outcome([&] { SaveFluxTable(kNewTable, name); }), kNotAFile);
  }
  for (const HANDLE pipe : pipes) ::CloseHandle(pipe);
}

// ---------------------------------------------------------------------------
// Attributes and access list

TEST(FluxTableFileOnWindows, ReadOnlyFileLoadsButIsNotSaved) {
  TableFolder table;
  ASSERT_TRUE(::SetFileAttributesW(table.file.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(LoadOutcome(table.file), "ok");
  EXPECT_EQ(SaveOutcome(table.file), kAccessDenied);
  EXPECT_EQ(ReadBytes(table.file), kOldBytes);
  EXPECT_NE(::GetFileAttributesW(table.file.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(Listing(table.folder.path()), std::vector<std::string>{"rausch.txt"});
}

// The file's identity on its volume.
ULONGLONG FileIndex(const fs::path& path) {
  const BY_HANDLE_FILE_INFORMATION info = FileInformation(path);
  return (ULONGLONG{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
}

// A save puts a new file in the old one's place, unless the old one has
// other names; the new file takes over the old one's attributes and access
// list. (Wine keeps no access lists: it makes one up from the Unix mode bits
// and drops changes, and it keeps no "not content indexed"; so there only
// hidden, system and archive show.)
TEST(FluxTableFileOnWindows, SaveReplacesTheFileOrRewritesItInPlaceAndKeepsItsAttributes) {
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "rewritten in place" : "replaced");
    TableFolder table;
    if (inPlace) fs::create_hard_link(table.file, table.folder / "copy.txt");
    const ULONGLONG oldIndex = FileIndex(table.file);
    ASSERT_TRUE(::SetFileAttributesW(table.file.c_str(), FILE_ATTRIBUTE_HIDDEN |
                                                             FILE_ATTRIBUTE_SYSTEM |
                                                             FILE_ATTRIBUTE_NOT_CONTENT_INDEXED));
    const DWORD before = ::GetFileAttributesW(table.file.c_str());
    ASSERT_EQ(before & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
              DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM});
    EXPECT_EQ(SaveOutcome(table.file), "ok");
    EXPECT_EQ(ReadBytes(table.file), kNewBytes);
    EXPECT_EQ(::GetFileAttributesW(table.file.c_str()), before);
    EXPECT_EQ(FileIndex(table.file) == oldIndex, inPlace);
  }
}

// ---------------------------------------------------------------------------
// Failures in mid-save

// The Outcome of a save of kNewTable with `calls` in force.
std::string SaveOutcomeWith(const fs::path& file, const FileCalls& calls) {
  const ScopedFileCalls scope(calls);
  return SaveOutcome(file);
}

bool IsNewFile(LPCWSTR name) {
  const std::wstring prefix(kSaveFilePrefix.begin(), kSaveFilePrefix.end());
  return std::wstring(name).find(prefix) != std::wstring::npos;
}

TEST(FluxTableFileOnWindows, WriteFlushOrRenameThatFailsLeavesTheOldFileAndNoStrayFile) {
  struct Case {
    const char* what;
    FileCalls calls;
    std::string outcome;
  };
  FileCalls diskFull = kSystemFileCalls;
  diskFull.writeFile = [](HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED) -> BOOL {
    ::SetLastError(ERROR_DISK_FULL);
    return FALSE;
  };
  FileCalls noProgress = kSystemFileCalls;
  noProgress.writeFile = [](HANDLE, LPCVOID, DWORD, LPDWORD written, LPOVERLAPPED) -> BOOL {
    *written = 0;
    return TRUE;
  };
  FileCalls deviceError = kSystemFileCalls;
  deviceError.flushFileBuffers = [](HANDLE) -> BOOL {
    ::SetLastError(ERROR_IO_DEVICE);
    return FALSE;
  };
  FileCalls writeProtected = kSystemFileCalls;
  writeProtected.moveFileEx = [](LPCWSTR, LPCWSTR, DWORD) -> BOOL {
    ::SetLastError(ERROR_WRITE_PROTECT);
    return FALSE;
  };
  const Case cases[] = {
      {.what = "disk full", .calls = diskFull, .outcome = InOutError(112, "E/A-Fehler 112")},
      {.what = "write without progress",
       .calls = noProgress,
       .outcome = InOutError(112, "E/A-Fehler 112")},
      {.what = "device error at the flush",
       .calls = deviceError,
       .outcome = InOutError(1117, "E/A-Fehler 1117")},
      {.what = "rename refused",
       .calls = writeProtected,
       .outcome = InOutError(19, "E/A-Fehler 19")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TableFolder table;
    EXPECT_EQ(SaveOutcomeWith(table.file, c.calls), c.outcome);
    EXPECT_EQ(ReadBytes(table.file), kOldBytes);
    EXPECT_EQ(Listing(table.folder.path()), std::vector<std::string>{"rausch.txt"});
  }
}

// Where the folder takes no new file, or the old file cannot be renamed
// over, the file is written where it is.
TEST(FluxTableFileOnWindows, FolderThatTakesNoNewFileOrRefusedRenameRewritesInPlace) {
  FileCalls noNewFile = kSystemFileCalls;
  noNewFile.createFile = [](LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                            DWORD disposition, DWORD flags, HANDLE model) -> HANDLE {
    if (IsNewFile(name)) {
      ::SetLastError(ERROR_ACCESS_DENIED);
      return INVALID_HANDLE_VALUE;
    }
    return kSystemFileCalls.createFile(name, access, share, security, disposition, flags, model);
  };
  FileCalls noRename = kSystemFileCalls;
  noRename.moveFileEx = [](LPCWSTR, LPCWSTR, DWORD) -> BOOL {
    ::SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  };
  for (const FileCalls* calls : {&noNewFile, &noRename}) {
    TableFolder table;
    WriteBytes(table.file, std::string(5000, 'x'));  // longer than the new content
    EXPECT_EQ(SaveOutcomeWith(table.file, *calls), "ok");
    EXPECT_EQ(ReadBytes(table.file), kNewBytes);
    EXPECT_EQ(Listing(table.folder.path()), std::vector<std::string>{"rausch.txt"});
  }
}

// A device that holds files of at most `deviceCapacity` bytes: a write that
// would reach past it writes what fits and comes up short, the next fails
// with 112, as a full disk does. It takes no reservation of space (Wine
// refuses one with 120, as FAT32 and network shares may): the in-place
// rewrite must claim its room by writing.
LONGLONG deviceCapacity = 0;
BOOL WINAPI WriteOnASmallDevice(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD written,
                                LPOVERLAPPED overlapped) {
  LARGE_INTEGER here = {};
  LARGE_INTEGER offset = {};
  ::SetFilePointerEx(file, here, &offset, FILE_CURRENT);
  const LONGLONG room = offset.QuadPart < deviceCapacity ? deviceCapacity - offset.QuadPart : 0;
  if (room == 0 && count > 0) {
    *written = 0;
    ::SetLastError(ERROR_DISK_FULL);
    return FALSE;
  }
  const DWORD fits = room < count ? static_cast<DWORD>(room) : count;
  return kSystemFileCalls.writeFile(file, buffer, fits, written, overlapped);
}

// The in-place rewrite (a file with another name) on a full disk: the old
// bytes stand, and the file has its old size again. A content that fits in
// the old size needs no room and is written.
TEST(FluxTableFileOnWindows, InPlaceRewriteOnAFullDiskFailsBeforeAnyOldByteChanges) {
  struct Case {
    const char* what;
    std::string old;
    LONGLONG capacity;
    std::string outcome;
  };
  const std::string shortOldTable = "short old table";
  const std::string diskFullError = InOutError(112, "E/A-Fehler 112");
  const Case cases[] = {
      {.what = "no room past the old end",
       .old = shortOldTable,
       .capacity = 15,
       .outcome = diskFullError},
      {.what = "room for part of the new content",
       .old = shortOldTable,
       .capacity = 700,
       .outcome = diskFullError},
      {.what = "room but one byte short",
       .old = shortOldTable,
       .capacity = static_cast<LONGLONG>(kNewBytes.size()) - 1,
       .outcome = diskFullError},
      {.what = "new content shorter than the old",
       .old = std::string(5000, 'x'),
       .capacity = 5000,
       .outcome = "ok"},
  };
  FileCalls smallDisk = kSystemFileCalls;
  smallDisk.writeFile = WriteOnASmallDevice;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TableFolder table;
    WriteBytes(table.file, c.old);
    fs::create_hard_link(table.file, table.folder / "copy.txt");
    deviceCapacity = c.capacity;
    EXPECT_EQ(SaveOutcomeWith(table.file, smallDisk), c.outcome);
    EXPECT_EQ(ReadBytes(table.file), c.outcome == "ok" ? kNewBytes : c.old);
    EXPECT_EQ(Listing(table.folder.path()), (std::vector<std::string>{"copy.txt", "rausch.txt"}));
  }
}

// A save killed half-way leaves the old file whole. The new file it left
// stays while the save runs (which holds the table open for writing, so a
// load meanwhile fails) and goes at the next load or save; other files named
// alike stay.
TEST(FluxTableFileOnWindows, SaveKilledHalfWayLeavesNoStrayFileAfterTheNextLoadOrSave) {
  for (const bool nextIsSave : {false, true}) {
    SCOPED_TRACE(nextIsSave ? "then a save" : "then a load");
    TableFolder table;
    WriteBytes(table.folder / ".vantiro-save-1234567", "not a save's");
    fs::create_directory(table.folder / ".vantiro-save-abcdef");
    OtherProgram saver(L"save", table.file);
    ASSERT_EQ(saver.Said(), "busy");
    const std::vector<std::string> whileRunning = Listing(table.folder.path());
    EXPECT_EQ(whileRunning.size(), 4u);
    EXPECT_EQ(LoadOutcome(table.file), kNotOpen);
    EXPECT_EQ(Listing(table.folder.path()), whileRunning);

    saver.End();
    EXPECT_EQ(Listing(table.folder.path()), whileRunning);
    EXPECT_EQ(ReadBytes(table.file), kOldBytes);
    EXPECT_EQ(nextIsSave ? SaveOutcome(table.file) : LoadOutcome(table.file), "ok");
    EXPECT_EQ(
        Listing(table.folder.path()),
        (std::vector<std::string>{".vantiro-save-1234567", ".vantiro-save-abcdef", "rausch.txt"}));
    EXPECT_EQ(ReadBytes(table.file), nextIsSave ? kNewBytes : kOldBytes);
  }
}

// This program started again to save kNewTable over `file`, dying at its
// `call`-th write or flush (half-way through a write with `half`); its
// exit code: 9 when it died there, 0 when the save ended before.
DWORD SaveDyingAt(const fs::path& file, int call, bool half) {
  wchar_t program[MAX_PATH];
  ::GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring commandLine = L"\"" + std::wstring(program) + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  const std::wstring dieAt = std::to_wstring(call) + (half ? L" 1" : L" 0");
  ::SetEnvironmentVariableW(kDieAtVariable, dieAt.c_str());
  ::SetEnvironmentVariableW(kFileVariable, file.c_str());
  const bool started = ::CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, nullptr, &startup, &process) != 0;
  ::SetEnvironmentVariableW(kDieAtVariable, nullptr);
  ::SetEnvironmentVariableW(kFileVariable, nullptr);
  if (!started) return ~DWORD{0};
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = ~DWORD{0};
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hProcess);
  ::CloseHandle(process.hThread);
  return code;
}

// An in-place rewrite (a file with a second name) killed before each of
// its writes and flushes, or half-way through each write: after the next
// load the table is the old one or the new one, never a mix, and nothing
// is left beside it.
TEST(FluxTableFileOnWindows, InPlaceRewriteKilledAtEveryWriteAndFlushLeavesOneTableOrTheOther) {
  const std::string olds[] = {"short old table\r\n", std::string(5000, 'o')};
  int mixedBeforeTheLoad = 0;
  for (const std::string& old : olds) {
    for (const bool half : {false, true}) {
      SCOPED_TRACE(std::to_string(old.size()) + (half ? " half-way" : " before the call"));
      for (int call = 1;; ++call) {
        SCOPED_TRACE(call);
        TableFolder table;
        WriteBytes(table.file, old);
        fs::create_hard_link(table.file, table.folder / "copy.txt");
        const DWORD code = SaveDyingAt(table.file, call, half);
        ASSERT_TRUE(code == 0 || code == 9) << code;
        if (code == 0) {
          EXPECT_GT(call, 1);
          break;
        }
        const std::string left = ReadBytes(table.file);
        if (left != old && left != kNewBytes) ++mixedBeforeTheLoad;
        EXPECT_EQ(LoadOutcome(table.file), "ok");
        const std::string after = ReadBytes(table.file);
        EXPECT_TRUE(after == old || after == kNewBytes) << "a mix of " << after.size() << " bytes";
        EXPECT_EQ(Listing(table.folder.path()),
                  (std::vector<std::string>{"copy.txt", "rausch.txt"}));
      }
    }
  }
  EXPECT_GT(mixedBeforeTheLoad, 0);
}

// ---------------------------------------------------------------------------
// Names and bounds

TEST(FluxTableFileOnWindows, SymbolicLinkStaysALinkAndItsTargetGetsTheNewContent) {
  TableFolder table;
  const fs::path link = table.folder / "link.txt";
  // Windows wants a right for it; Wine 8 says yes and makes none.
  const auto isLink = [&] {
    const DWORD attributes = ::GetFileAttributesW(link.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  };
  if (!::CreateSymbolicLinkW(link.c_str(), table.file.c_str(), 0) || !isLink()) {
    GTEST_SKIP() << "no symbolic links here";
  }
  EXPECT_EQ(SaveOutcome(link), "ok");
  EXPECT_TRUE(isLink());
  EXPECT_EQ(ReadBytes(table.file), kNewBytes);
  EXPECT_EQ(Listing(table.folder.path()), (std::vector<std::string>{"link.txt", "rausch.txt"}));
}

// Names are Windows-1252 text like every text of the program.
TEST(FluxTableFileOnWindows, NameIsTakenAsWindows1252) {
  TempFolder folder;
  const fs::path file = folder.path() / L"M\u00fchle.txt";
  WriteBytes(file, kOldBytes);
  const std::string name = (folder / "M").string() +
                           "\xFC"
                           "hle.txt";
  FluxTable table;
  LoadFluxTable(table, name);
  EXPECT_EQ(table.Cell(0, 0), "old 0,0");
  SaveFluxTable(kNewTable, name);
  EXPECT_EQ(ReadBytes(file), kNewBytes);
}

// A load reads no further than the bound on the cells' text needs, however
// long the file is.
TEST(FluxTableFileOnWindows, LoadOfAnOverlongFileStopsAtTheBoundWith223) {
  TableFolder table;
  WriteBytes(table.file, std::string(3 * kMaxTableTextBytes, 'x'));
  static std::size_t bytesRead;
  bytesRead = 0;
  FileCalls counting = kSystemFileCalls;
  counting.readFile = [](HANDLE file, LPVOID buffer, DWORD count, LPDWORD read,
                         LPOVERLAPPED overlapped) -> BOOL {
    const BOOL ok = kSystemFileCalls.readFile(file, buffer, count, read, overlapped);
    if (ok) bytesRead += *read;
    return ok;
  };
  const ScopedFileCalls scope(counting);
  EXPECT_EQ(LoadOutcome(table.file), InOutError(223, "Datei zu gro\xDF"));
  EXPECT_LE(bytesRead, kMaxTableTextBytes + kReadBlockSize);
}

}  // namespace
}  // namespace vantiro
