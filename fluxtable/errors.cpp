// SPDX-License-Identifier: GPL-3.0-or-later
#include "fluxtable/errors.h"

#include <cerrno>
#include <string>

#include "calc/cp1252.h"

namespace vantiro {
namespace {

// Builds the German texts of the flux table's failures, which the exception constructors hand to
// their base class. A failed system call's errno goes through CodeForErrno to a code, and
// EInOutError turns that code into a message here: ENOENT becomes 2, then "Datei nicht gefunden".
// Literals with characters beyond ASCII need the _cp1252 suffix to match the encoding of the names
// joined to them.
std::string MessageForCode(int code) {
  switch (code) {
    case 2:
      return "Datei nicht gefunden";
    case 3:
      return std::string("Ungültiger Dateiname"_cp1252);
    case 4:
      return std::string("Zu viele geöffnete Dateien"_cp1252);
    case 5:
      return "Dateizugriff verweigert";
    case kNotARegularFile:
      return std::string("Keine reguläre Datei"_cp1252);
    case kFileTooLarge:
      return std::string("Datei zu groß"_cp1252);
    default:
      return "E/A-Fehler " + std::to_string(code);
  }
}

}  // namespace

EInOutError::EInOutError(int code) : Exception(MessageForCode(code)), code_(code) {}

int EInOutError::CodeForErrno(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
      return 2;
    case ENOTDIR:
      return 3;
    // The process's own limit and the system-wide one share a code.
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
      return 5;
    case EIO:
      // EIO is 5 on Linux, which would read as "access denied"; report a
      // device error with the code Windows gives it.
      return 1117;
    // On Linux ENOSPC stays 28 and reads "E/A-Fehler 28".
    default:
      return errnoValue;
  }
}

// The load's code appears as a bare number, without MessageForCode.
ETableNotSaved::ETableNotSaved(const std::string& fileName, int loadCode)
    : Exception(std::string("Die Tabelle wurde nicht gespeichert, weil „"_cp1252) + fileName +
                std::string("“ nicht gelesen werden konnte (E/A-Fehler "_cp1252) +
                std::to_string(loadCode) + ")"),
      loadCode_(loadCode) {}

// Both names are inserted unconverted, so they must already be Windows-1252.
std::string OtherVersionKeptText(const std::string& fileName, const std::string& keptName) {
  return std::string("„"_cp1252) + fileName +
         std::string(
             "“ wurde von einem anderen Programm geändert; dessen Fassung ist in „"_cp1252) +
         keptName + std::string("“ aufbewahrt"_cp1252);
}

// The number shown is the index passed in, not a list size.
EListError::EListError(int index)
    : Exception(std::string("Der Index der Liste überschreitet das Maximum ("_cp1252) +
                std::to_string(index) + ")") {}

}  // namespace vantiro
