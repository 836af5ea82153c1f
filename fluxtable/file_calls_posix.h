// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The system calls through which the POSIX file layer of the table file
// opens, reads, writes, syncs and renames (see file_calls.h). Every other
// call of the layer (fstat, fchown, the extended attributes, ...) goes
// straight to the system.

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

// With ScopedFileCalls (file_calls.h), for example:
//
//   FileCalls failing = kSystemFileCalls;
//   failing.fsync = [](int) { errno = EIO; return -1; };
//   ScopedFileCalls scope(failing);
//   SaveFluxTable(table, "rausch.txt");   // raises EInOutError 1117, the file as it was

}  // namespace vantiro
