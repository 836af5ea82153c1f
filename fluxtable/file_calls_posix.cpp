// SPDX-License-Identifier: GPL-3.0-or-later
#include "fluxtable/file_calls_posix.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace vantiro {
namespace {

int SystemOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

const FileCalls* current = &kSystemFileCalls;

}  // namespace

const FileCalls kSystemFileCalls = {
    SystemOpen, ::read, ::write, ::fsync, ::linkat, ::rename,
};

const FileCalls& CurrentFileCalls() { return *current; }

ScopedFileCalls::ScopedFileCalls(const FileCalls& calls) : previous_(current) { current = &calls; }

ScopedFileCalls::~ScopedFileCalls() { current = previous_; }

}  // namespace vantiro
