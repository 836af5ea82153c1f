// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Failures of the flux table.
//
// EInOutError: one step of a load or a save failed. Its code decides the message:
//   2   "Datei nicht gefunden"        the file does not exist
//   3   "Ungültiger Dateiname"        the path does not exist
//   4   "Zu viele geöffnete Dateien"  too many open files
//   5   "Dateizugriff verweigert"     access denied, read-only file or file system
//   104 and every other code: "E/A-Fehler <code>"
//
// EListError: a cell read outside the table:
//   "Der Index der Liste überschreitet das Maximum (-1)".

#include "calc/exceptions.h"

namespace vantiro {

// The code of a cell read from a file that could not be opened for reading.
inline constexpr int kNotOpenForReading = 104;

class EInOutError : public Exception {
 public:
  explicit EInOutError(int code);
  int ErrorCode() const noexcept { return code_; }

  // The code for an errno of a failed file call: ENOENT 2, ENOTDIR 3,
  // EMFILE and ENFILE 4, EACCES, EPERM and EROFS 5, EIO 1117 (Linux numbers
  // it 5, which is taken), any other as it comes.
  static int CodeForErrno(int errnoValue);

 private:
  int code_;
};

class EListError : public Exception {
 public:
  explicit EListError(int index);
};

}  // namespace vantiro
