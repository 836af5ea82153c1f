// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Windows calls through which the Windows file layer of the table file
// opens, reads, writes, flushes and renames (see file_calls.h). Every other
// call of the layer (GetFileType, the file information, the access list,
// ...) goes straight to the system.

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

// With ScopedFileCalls (file_calls.h), for example:
//
//   FileCalls full = kSystemFileCalls;
//   full.writeFile = [](HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED) -> BOOL {
//     SetLastError(ERROR_DISK_FULL);
//     return FALSE;
//   };
//   ScopedFileCalls scope(full);
//   SaveFluxTable(table, "rausch.txt");   // raises EInOutError 112, the file as it was

}  // namespace vantiro
