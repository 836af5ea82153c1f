// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a table over an existing "rausch.txt" and loads it again while one
// call of the file layer (open, read, write, fsync, linkat, rename), chosen
// by the input, fails or comes up short, and checks what must hold after
// every outcome:
//   - nothing but "rausch.txt" is left in its folder;
//   - a failed save leaves the old file byte for byte as it was, or the new
//     one whole when the failing step came after the rename (the folder's
//     sync); a save that succeeds leaves the new one;
//   - a short read or write, and an open, read, write or sync interrupted by
//     a signal, change nothing; a failed write or sync always fails the save;
//   - a failed load leaves the cells before the failing one new and the
//     others as they were; a load that succeeds gives the cells of the file.
//
// Input: byte 0 is the number of the save's call to fault (counted from 0),
// byte 1 the fault (low four bits, see kFaults; others: none) and whether
// the file system is taken to have no unnamed files (bit 4); byte 2 the
// number of the load's call to fault (low four bits) and the fault (high
// four bits). The bytes from the fourth on are the new table's file.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fluxtable/errors.h"
#include "fluxtable/file_calls.h"
#include "fluxtable/flux_table_file.h"
#include "fluxtable/flux_table_format.h"

namespace {

using vantiro::FileCalls;
using vantiro::FluxTable;
using vantiro::kSystemFileCalls;

constexpr int kCells = FluxTable::kColumns * FluxTable::kRows;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "flux_table_file_fuzz: %s\n", what);
    std::abort();
  }
}

// ---------------------------------------------------------------------------
// The faulty calls

enum class Call { kOpen, kRead, kWrite, kFsync, kLinkat, kRename };

constexpr unsigned Bit(Call call) { return 1u << static_cast<unsigned>(call); }
constexpr unsigned kAnyCall = ~0u;
constexpr unsigned kTransfers = Bit(Call::kRead) | Bit(Call::kWrite);
constexpr unsigned kInterruptible = Bit(Call::kOpen) | kTransfers | Bit(Call::kFsync);

struct Fault {
  int errnoValue;  // the failure, or 0 for a short transfer
  unsigned calls;  // the calls it hits (Bit); other calls pass
  bool harmless;   // the layer goes on after it: the load or save succeeds
};

constexpr Fault kFaults[] = {
    {EIO, kAnyCall, false},        {ENOSPC, kAnyCall, false},     {EDQUOT, kAnyCall, false},
    {EFBIG, kAnyCall, false},      {EACCES, kAnyCall, false},     {EPERM, kAnyCall, false},
    {EROFS, kAnyCall, false},      {EXDEV, kAnyCall, false},      {EBUSY, kAnyCall, false},
    {EOPNOTSUPP, kAnyCall, false}, {EINTR, kInterruptible, true}, {0, kTransfers, true},
};
constexpr int kFaultCount = sizeof kFaults / sizeof kFaults[0];

struct Injection {
  int faultAt = -1;  // the number of the call to fault; -1: none
  const Fault* fault = nullptr;
  bool noUnnamedFiles = false;
  int calls = 0;
  bool hit = false;
  Call faulted = Call::kOpen;
  bool renamed = false;  // a rename has succeeded
};

Injection injection;

// What the call numbered next is to do: pass on, fail (errno set), or, for a
// read or a write, transfer less.
enum class Act { kPass, kFail, kShort };

Act Next(Call call) {
  if (injection.calls++ != injection.faultAt) return Act::kPass;
  if ((injection.fault->calls & Bit(call)) == 0) return Act::kPass;
  injection.hit = true;
  injection.faulted = call;
  if (injection.fault->errnoValue == 0) return Act::kShort;
  errno = injection.fault->errnoValue;
  return Act::kFail;
}

int Open(const char* path, int flags, mode_t mode) {
  if (injection.noUnnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  if (Next(Call::kOpen) == Act::kFail) return -1;
  return kSystemFileCalls.open(path, flags, mode);
}

// A read or a write that fails or transfers less when its turn comes.
template <typename Buffer>
ssize_t Transfer(Call call, ssize_t (*system)(int, Buffer, size_t), int fd, Buffer buffer,
                 size_t count) {
  switch (Next(call)) {
    case Act::kFail:
      return -1;
    case Act::kShort:
      count = std::max<size_t>(1, count / 2);
      break;
    case Act::kPass:
      break;
  }
  return system(fd, buffer, count);
}

ssize_t Read(int fd, void* buffer, size_t count) {
  return Transfer(Call::kRead, kSystemFileCalls.read, fd, buffer, count);
}

ssize_t Write(int fd, const void* buffer, size_t count) {
  return Transfer(Call::kWrite, kSystemFileCalls.write, fd, buffer, count);
}

int Fsync(int fd) {
  if (Next(Call::kFsync) == Act::kFail) return -1;
  return kSystemFileCalls.fsync(fd);
}

int Linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  if (Next(Call::kLinkat) == Act::kFail) return -1;
  return kSystemFileCalls.linkat(fromFolder, from, toFolder, to, flags);
}

int Rename(const char* from, const char* to) {
  if (Next(Call::kRename) == Act::kFail) return -1;
  const int result = kSystemFileCalls.rename(from, to);
  if (result == 0) injection.renamed = true;
  return result;
}

constexpr FileCalls kFaultyCalls = {Open, Read, Write, Fsync, Linkat, Rename};

void Arm(int faultAt, int kind, bool noUnnamedFiles) {
  injection = Injection();
  if (kind < kFaultCount) {
    injection.faultAt = faultAt;
    injection.fault = &kFaults[kind];
  }
  injection.noUnnamedFiles = noUnnamedFiles;
}

// Runs a load or a save with the faulty calls in force; false when it
// raised EInOutError (any other exception escapes as a crash).
template <typename Action>
bool SucceedsWithFaults(Action action) {
  const vantiro::ScopedFileCalls scope(kFaultyCalls);
  try {
    action();
    return true;
  } catch (const vantiro::EInOutError&) {
    return false;
  }
}

// ---------------------------------------------------------------------------
// Files and cells

// A folder for the table, in memory where the system has one (a save syncs
// its file), removed when the fuzzer ends.
const std::string& Folder() {
  static const std::string folder = [] {
    std::string base = "/dev/shm";
    if (::access(base.c_str(), W_OK) != 0) base = std::filesystem::temp_directory_path().string();
    std::string pattern = base + "/flux-table-file-fuzz-XXXXXX";
    Check(::mkdtemp(pattern.data()) != nullptr, "cannot make a folder");
    return pattern;
  }();
  // Registered after the name is made, so that it runs before it goes.
  static const bool removeAtExit = [] {
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return true;
  }();
  (void)removeAtExit;
  return folder;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  Check(static_cast<bool>(out), "cannot write the old file");
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Listing() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

std::vector<std::string> CellsOf(const FluxTable& table) {
  std::vector<std::string> cells;
  for (int i = 0; i < kCells; ++i) {
    cells.push_back(table.Cell(i % FluxTable::kColumns, i / FluxTable::kColumns));
  }
  return cells;
}

const std::string& OldBytes() {
  static const std::string bytes = [] {
    FluxTable old;
    for (int i = 0; i < kCells; ++i) {
      old.SetCell(i % FluxTable::kColumns, i / FluxTable::kColumns, "old " + std::to_string(i));
    }
    return vantiro::FluxTableBytes(old);
  }();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  FluxTable table;
  vantiro::ReadFluxTableBytes(table,
                              std::string_view(reinterpret_cast<const char*>(data) + 3, size - 3));
  const std::string newBytes = vantiro::FluxTableBytes(table);
  const std::string file = Folder() + "/rausch.txt";
  WriteBytes(file, OldBytes());

  // The save.
  Arm(data[0], data[1] & 0x0F, (data[1] & 0x10) != 0);
  const bool saved = SucceedsWithFaults([&] { vantiro::SaveFluxTable(table, file); });
  Check(Listing() == std::vector<std::string>{"rausch.txt"}, "a file is left beside the table");
  const std::string after = ReadBytes(file);
  if (saved) {
    Check(after == newBytes, "a save that succeeded left other bytes");
  } else {
    Check(after == (injection.renamed ? newBytes : OldBytes()),
          "a failed save left neither the old file nor the new one");
  }
  if (injection.hit) {
    if (injection.fault->harmless) Check(saved, "a short transfer or an interrupted call failed");
    const int e = injection.fault->errnoValue;
    const bool hardFault = e == EIO || e == ENOSPC || e == EDQUOT || e == EFBIG;
    if (hardFault && (injection.faulted == Call::kWrite || injection.faulted == Call::kFsync)) {
      Check(!saved, "a failed write or sync was reported as success");
    }
  }

  // The load of what the save left.
  const std::vector<std::string> expected = [&] {
    FluxTable fromFile;
    vantiro::ReadFluxTableBytes(fromFile, after);
    return CellsOf(fromFile);
  }();
  FluxTable loaded;
  for (int i = 0; i < kCells; ++i) {
    loaded.SetCell(i % FluxTable::kColumns, i / FluxTable::kColumns, "\x01unset");
  }
  Arm(data[2] & 0x0F, data[2] >> 4, false);
  const bool read = SucceedsWithFaults([&] { vantiro::LoadFluxTable(loaded, file); });
  const std::vector<std::string> cells = CellsOf(loaded);
  if (read) {
    Check(cells == expected, "a load that succeeded gave other cells");
  } else {
    // The cells before the failing one are new, the others as they were.
    const auto first = std::mismatch(cells.begin(), cells.end(), expected.begin()).first;
    Check(std::all_of(first, cells.end(), [](const std::string& c) { return c == "\x01unset"; }),
          "a failed load set other cells than those before the failing one");
  }
  if (injection.hit && injection.fault->harmless) {
    Check(read, "a short read or an interrupted call failed");
  }
  Check(ReadBytes(file) == after, "a load changed the file");
  return 0;
}
