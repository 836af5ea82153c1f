// SPDX-License-Identifier: GPL-3.0-or-later
#include "fluxtable/errors.h"

#include <cerrno>
#include <string>

namespace vantiro {
namespace {

// Windows-1252: \xFC "ü", \xF6 "ö", \xE4 "ä", \xDF "ß".
std::string MessageForCode(int code) {
  switch (code) {
    case 2:
      return "Datei nicht gefunden";
    case 3:
      return "Ung\xFC"
             "ltiger Dateiname";
    case 4:
      return "Zu viele ge\xF6"
             "ffnete Dateien";
    case 5:
      return "Dateizugriff verweigert";
    case kNotARegularFile:
      return "Keine regul\xE4re Datei";
    case kFileTooLarge:
      return "Datei zu gro\xDF";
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
    default:
      return errnoValue;
  }
}

// Windows-1252: \x84 and \x93 the German quotes.
ETableNotSaved::ETableNotSaved(const std::string& fileName, int loadCode)
    : Exception("Die Tabelle wurde nicht gespeichert, weil \x84" + fileName +
                "\x93 nicht gelesen werden konnte (E/A-Fehler " + std::to_string(loadCode) + ")"),
      loadCode_(loadCode) {}

EListError::EListError(int index)
    : Exception(
          "Der Index der Liste \xFC"
          "berschreitet das Maximum (" +
          std::to_string(index) + ")") {}

}  // namespace vantiro
