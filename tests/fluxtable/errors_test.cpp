// SPDX-License-Identifier: GPL-3.0-or-later
#include "fluxtable/errors.h"

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

namespace vantiro {
namespace {

TEST(EInOutError, CodeDecidesTheMessage) {
  struct Case {
    int code;
    const char* message;  // Windows-1252
  };
  const Case cases[] = {
      {2, "Datei nicht gefunden"},
      {3,
       "Ung\xFC"
       "ltiger Dateiname"},
      {4,
       "Zu viele ge\xF6"
       "ffnete Dateien"},
      {5, "Dateizugriff verweigert"},
      {222, "Keine regul\xE4re Datei"},
      {223, "Datei zu gro\xDF"},
      {104, "E/A-Fehler 104"},
      {27, "E/A-Fehler 27"},
      {1117, "E/A-Fehler 1117"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const EInOutError error(c.code);
    EXPECT_EQ(error.ErrorCode(), c.code);
    EXPECT_EQ(error.Message(), c.message);
  }
}

TEST(EInOutError, ErrnoMapsToTheTableCodes) {
  struct Case {
    int errnoValue;
    int code;
  };
  const Case cases[] = {
      {ENOENT, 2},
      {ENOTDIR, 3},
      {EMFILE, 4},
      {ENFILE, 4},
      {EACCES, 5},
      {EPERM, 5},
      {EROFS, 5},
      {ENOSPC, ENOSPC},
      {EFBIG, EFBIG},
      // Linux numbers EIO 5; it must not read as "access denied".
      {EIO, 1117},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errnoValue);
    EXPECT_EQ(EInOutError::CodeForErrno(c.errnoValue), c.code);
  }
}

}  // namespace
}  // namespace vantiro
