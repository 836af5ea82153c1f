// SPDX-License-Identifier: GPL-3.0-or-later
#include "fluxtable/file_calls.h"

namespace vantiro {
namespace {

// Keeps one process-wide pointer to the calls in force; scopes store only addresses, so a table
// must outlive its scope.
const FileCalls* current = &kSystemFileCalls;

}  // namespace

const FileCalls& CurrentFileCalls() { return *current; }

ScopedFileCalls::ScopedFileCalls(const FileCalls& calls) : previous_(current) { current = &calls; }

ScopedFileCalls::~ScopedFileCalls() { current = previous_; }

}  // namespace vantiro
