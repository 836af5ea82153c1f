// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Windows calls through which the Windows file layer of the table file
// opens, reads, writes, flushes and renames, as one table of function
// pointers. The program always uses the system's own. A test puts its own in
// force for a while, to make one call fail or come up short; its functions
// may pass on to kSystemFileCalls. Every other call of the layer
// (GetFileType, the file information, the access list, ...) goes straight
// to the system.

#include <windows.h>

namespace vantiro {

struct FileCalls {
  HANDLE(WINAPI* createFile)
  (LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
   DWORD flags, HANDLE model);
  BOOL(WINAPI* readFile)(HANDLE file, LPVOID buffer, DWORD count, LPDWORD read, LPOVERLAPPED);
  BOOL(WINAPI* writeFile)
  (HANDLE file, LPCVOID buffer, DWORD count, LPDWORD written, LPOVERLAPPED);
  BOOL(WINAPI* flushFileBuffers)(HANDLE file);
  BOOL(WINAPI* moveFileEx)(LPCWSTR from, LPCWSTR to, DWORD flags);
};

// The system's calls.
extern const FileCalls kSystemFileCalls;

// The calls in force: the system's, unless a ScopedFileCalls is alive.
const FileCalls& CurrentFileCalls();

// Puts `calls` in force for its lifetime, then the ones before again. For
// tests, on the thread that loads and saves.
//
//   FileCalls full = kSystemFileCalls;
//   full.writeFile = [](HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED) -> BOOL {
//     SetLastError(ERROR_DISK_FULL);
//     return FALSE;
//   };
//   ScopedFileCalls scope(full);
//   SaveFluxTable(table, "rausch.txt");   // raises EInOutError 112, the file as it was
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
