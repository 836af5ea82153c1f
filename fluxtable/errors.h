// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Failures of the flux table.
//
// EInOutError: one step of a load or a save failed. Its code decides the message:
//   2   "Datei nicht gefunden"        the file does not exist
//   3   "Ungültiger Dateiname"        the path does not exist
//   4   "Zu viele geöffnete Dateien"  too many open files
//   5   "Dateizugriff verweigert"     access denied, read-only file or file system
//   222 "Keine reguläre Datei"        a folder, FIFO, device or socket in the
//                                     table file's place
//   223 "Datei zu groß"               more text than a table holds
//   104 and every other code: "E/A-Fehler <code>"
//
// Codes 2 to 5 are the Windows codes of those causes, whatever the system;
// any other failed system call passes its own code on (on POSIX systems its
// errno, see CodeForErrno). The table file's own refusals, which no system
// call reports, take the Windows code that fits them best:
//   104  a cell read from a file that could not be opened (the load)
//   222  Windows' ERROR_BAD_FILE_TYPE: Windows has no code of its own for a
//        path that names something other than a file, and this one names
//        the refusal of a kind of file
//   223  Windows' ERROR_FILE_TOO_LARGE
//
// ETableNotSaved: a save refused because the last load of the file could
// not read it whole, so that the table in memory is not the file's; it
// carries the code of the failed load:
//   "Die Tabelle wurde nicht gespeichert, weil „rausch.txt“ nicht gelesen
//   werden konnte (E/A-Fehler 223)"
//
// OtherVersionKeptText: no failure but told in the same box, after a save
// that found the file changed by another program and kept that program's
// version beside it:
//   "„rausch.txt“ wurde von einem anderen Programm geändert; dessen Fassung
//   ist in „rausch-andere-Fassung-20261218-114830.txt“ aufbewahrt"
//
// EListError: a cell read outside the table:
//   "Der Index der Liste überschreitet das Maximum (-1)".

#include <string>

#include "calc/exceptions.h"

namespace vantiro {

// The code of a cell read from a file that could not be opened for reading.
inline constexpr int kNotOpenForReading = 104;
// The code of a table file that is no regular file.
inline constexpr int kNotARegularFile = 222;
// The code of a table whose cells hold more text than a table file may.
inline constexpr int kFileTooLarge = 223;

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

class ETableNotSaved : public Exception {
 public:
  // `fileName` as the user knows it (Windows-1252), `loadCode` the code of
  // the load that failed.
  ETableNotSaved(const std::string& fileName, int loadCode);
  int LoadCode() const noexcept { return loadCode_; }

 private:
  int loadCode_;
};

// The text that tells where another program's version of the table file
// `fileName` was kept: `keptName` (both Windows-1252, as the user knows them).
std::string OtherVersionKeptText(const std::string& fileName, const std::string& keptName);

class EListError : public Exception {
 public:
  explicit EListError(int index);
};

}  // namespace vantiro
