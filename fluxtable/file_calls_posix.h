// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The system calls through which the POSIX file layer of the table file
// opens, reads, writes, syncs and renames, as one table of function
// pointers. The program always uses the system's own. A test or a fuzzer
// puts its own in force for a while, to make one call fail, come up short
// or stop the process at a chosen moment; its functions may pass on to
// kSystemFileCalls. Every other call of the layer (fstat, fchown, the
// extended attributes, ...) goes straight to the system.

#include <sys/types.h>

namespace vantiro {

struct FileCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*read)(int fd, void* buffer, size_t count);
  ssize_t (*write)(int fd, const void* buffer, size_t count);
  int (*fsync)(int fd);
  int (*linkat)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
  int (*rename)(const char* from, const char* to);
};

// The system's calls.
extern const FileCalls kSystemFileCalls;

// The calls in force: the system's, unless a ScopedFileCalls is alive.
const FileCalls& CurrentFileCalls();

// Puts `calls` in force for its lifetime, then the ones before again. For
// tests and fuzzers, on the thread that loads and saves.
//
//   FileCalls failing = kSystemFileCalls;
//   failing.fsync = [](int) { errno = EIO; return -1; };
//   ScopedFileCalls scope(failing);
//   SaveFluxTable(table, "rausch.txt");   // raises EInOutError 1117, the file as it was
class ScopedFileCalls {
 public:
  explicit ScopedFileCalls(const FileCalls& calls);
  ScopedFileCalls(const ScopedFileCalls&) = delete;
  ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;
  ~ScopedFileCalls();

 private:
  const FileCalls* previous_;
};

}  // namespace vantiro
