// SPDX-License-Identifier: GPL-3.0-or-later
#include "fluxtable/file_calls_posix.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace vantiro {
namespace {

// Fills the table with the system's calls; open is variadic in C, so a wrapper gives it the
// three-argument signature.
int SystemOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

}  // namespace

const FileCalls kSystemFileCalls = {
    SystemOpen, ::read, ::write, ::fsync, ::linkat, ::rename,
};

}  // namespace vantiro
