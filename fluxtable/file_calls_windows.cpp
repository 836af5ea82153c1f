// SPDX-License-Identifier: GPL-3.0-or-later
#include "fluxtable/file_calls_windows.h"

namespace vantiro {

// Fills the table by position, so the order must match FileCalls' fields.
const FileCalls kSystemFileCalls = {
    ::CreateFileW, ::ReadFile, ::WriteFile, ::FlushFileBuffers, ::MoveFileExW,
};

}  // namespace vantiro
