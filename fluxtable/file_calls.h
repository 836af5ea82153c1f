// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The system calls through which the file layer of the table file opens,
// reads, writes, flushes and renames, as one table of function pointers:
// FileCalls, with the system's own in kSystemFileCalls, from
// file_calls_posix.h or file_calls_windows.h. The program always uses the
// system's. A test or a fuzzer puts its own in force for a while, to make
// one call fail, come up short or stop the process at a chosen moment; its
// functions may pass on to kSystemFileCalls. Every other call of the layer
// goes straight to the system.

#ifdef _WIN32
#include "fluxtable/file_calls_windows.h"
#else
#include "fluxtable/file_calls_posix.h"
#endif

namespace vantiro {

// The calls in force: the system's, unless a ScopedFileCalls is alive.
const FileCalls& CurrentFileCalls();

// Puts `calls` in force for its lifetime, then the ones before again. For
// tests and fuzzers, on the thread that loads and saves (examples in the
// headers of FileCalls).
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
