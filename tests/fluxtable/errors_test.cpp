// SPDX-License-Identifier: GPL-3.0-or-later
#include "fluxtable/errors.h"

#include <cerrno>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace vantiro {
namespace {

// Checks the two halves of EInOutError separately: the message that belongs to a code, and the
// code that belongs to an errno. Each half is a table of cases, a parameterized suite and a
// function that names its tests. A new case needs just a table row, with a name unlike the others
// in that suite.
struct CodeCase {
  int code;
  const char* message;  // Windows-1252
};

// Cases print as their codes (--gtest_list_tests, failures).
void PrintTo(const CodeCase& c, std::ostream* out) { *out << "code " << c.code; }

// GoogleTest requires unique names of letters, digits and underscores; code 2 becomes "Code2", so
// a code may stand in the table just once.
std::string NameOf(const ::testing::TestParamInfo<CodeCase>& info) {
  return "Code" + std::to_string(info.param.code);
}

// The last three codes have no text of their own and get the general message with their number.
// The texts are compared as Windows-1252 bytes, one for each umlaut.
const CodeCase kCodeCases[] = {
    {.code = 2, .message = "Datei nicht gefunden"},
    {.code = 3,
     .message = "Ung\xFC"
                "ltiger Dateiname"},
    {.code = 4,
     .message = "Zu viele ge\xF6"
                "ffnete Dateien"},
    {.code = 5, .message = "Dateizugriff verweigert"},
    {.code = 222, .message = "Keine regul\xE4re Datei"},
    {.code = 223, .message = "Datei zu gro\xDF"},
    {.code = 104, .message = "E/A-Fehler 104"},
    {.code = 27, .message = "E/A-Fehler 27"},
    {.code = 1117, .message = "E/A-Fehler 1117"},
};

class EInOutErrorOfCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(EInOutErrorOfCode, CodeDecidesTheMessage) {
  const CodeCase& c = GetParam();
  const EInOutError error(c.code);
  EXPECT_EQ(error.ErrorCode(), c.code);
  EXPECT_EQ(error.Message(), c.message);
}

INSTANTIATE_TEST_SUITE_P(EInOutError, EInOutErrorOfCode, ::testing::ValuesIn(kCodeCases), NameOf);

struct ErrnoCase {
  const char* name;
  int errnoValue;
  int code;
};

void PrintTo(const ErrnoCase& c, std::ostream* out) { *out << c.name; }

// Named by errno and not by code, since codes repeat: EMFILE and ENFILE both give 4.
std::string NameOfErrno(const ::testing::TestParamInfo<ErrnoCase>& info) { return info.param.name; }

// ENOSPC and EFBIG are expected to pass through unchanged, so their codes are written as the
// macros and follow the platform's numbering.
const ErrnoCase kErrnoCases[] = {
    {.name = "ENOENT", .errnoValue = ENOENT, .code = 2},
    {.name = "ENOTDIR", .errnoValue = ENOTDIR, .code = 3},
    {.name = "EMFILE", .errnoValue = EMFILE, .code = 4},
    {.name = "ENFILE", .errnoValue = ENFILE, .code = 4},
    {.name = "EACCES", .errnoValue = EACCES, .code = 5},
    {.name = "EPERM", .errnoValue = EPERM, .code = 5},
    {.name = "EROFS", .errnoValue = EROFS, .code = 5},
    {.name = "ENOSPC", .errnoValue = ENOSPC, .code = ENOSPC},
    {.name = "EFBIG", .errnoValue = EFBIG, .code = EFBIG},
    // Linux numbers EIO 5; it must not read as "access denied".
    {.name = "EIO", .errnoValue = EIO, .code = 1117},
};

// A suite of its own, because a fixture takes one parameter type; both can use the prefix
// EInOutError as their suite names differ.
class EInOutErrorOfErrno : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(EInOutErrorOfErrno, ErrnoMapsToTheTableCodes) {
  const ErrnoCase& c = GetParam();
  EXPECT_EQ(EInOutError::CodeForErrno(c.errnoValue), c.code);
}

INSTANTIATE_TEST_SUITE_P(EInOutError, EInOutErrorOfErrno, ::testing::ValuesIn(kErrnoCases),
                         NameOfErrno);

}  // namespace
}  // namespace vantiro
