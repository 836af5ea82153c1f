// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/failure_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "calc/exceptions.h"
#include "fluxtable/errors.h"
#include "tests/app/fake_views.h"

namespace vantiro {
namespace {

// A case's part of its test's name (--gtest_filter, --gtest_list_tests).
template <class Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
  // GoogleTest builds the test's full name from this string, so each case name must be unique
  // within its table and hold only letters, digits and underscores.
  return info.param.name;
}

// One message and the text expected for it, as raw bytes of a single-byte encoding in which \xFC
// is ü and \x80 the euro sign.
struct MessageCase {
  const char* name;
  std::string message;
  std::string shown;
};

// Cases print as their names (--gtest_list_tests, failures).
void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

// A number ending a name is the value of the message's last byte. A full stop, byte 46, is added
// only after a higher byte: "a/" ends in 47 and becomes "a/.", while a closing parenthesis, 41,
// stays as it is. Literals are split after \xFC where the next letter is a hex digit, since the
// escape would otherwise swallow the "be" of "berschreitet".
const MessageCase kMessageCases[] = {
    {.name = "EndsInALetter", .message = "Datei nicht gefunden", .shown = "Datei nicht gefunden."},
    {.name = "EndsInADigit", .message = "E/A-Fehler 104", .shown = "E/A-Fehler 104."},
    {.name = "EndsInAParenthesis41",
     .message = "Der Index der Liste \xFC"
                "berschreitet das Maximum (-1)",
     .shown = "Der Index der Liste \xFC"
              "berschreitet das Maximum (-1)"},
    {.name = "EndsInTheFullStopItself46", .message = "Fertig.", .shown = "Fertig."},
    {.name = "EndsInASlash47", .message = "a/", .shown = "a/."},
    {.name = "EndsInAHyphen45", .message = "a-", .shown = "a-"},
    {.name = "EndsInAnExclamationMark33", .message = "a!", .shown = "a!"},
    {.name = "EndsInABlank", .message = "a ", .shown = "a "},
    {.name = "EndsInALineFeed", .message = "a\n", .shown = "a\n"},
    // Bytes are compared unsigned.
    {.name = "EndsInUUmlaut252", .message = "Gleitkomma\xFC", .shown = "Gleitkomma\xFC."},
    {.name = "EndsInTheEuroSign128", .message = "\x80", .shown = "\x80."},
    {.name = "Empty", .message = "", .shown = ""},
};

class FailureTextOf : public ::testing::TestWithParam<MessageCase> {};

TEST_P(FailureTextOf, FullStopOnlyAfterBytesAboveTheFullStop) {
  const MessageCase& c = GetParam();
  // The umlaut and euro cases pin the unsigned comparison: as a signed char, \xFC is -4, which is
  // below 46, and would get no full stop.
  EXPECT_EQ(FailureText(c.message), c.shown);
}

INSTANTIATE_TEST_SUITE_P(FailureText, FailureTextOf, ::testing::ValuesIn(kMessageCases),
                         NameOf<MessageCase>);

TEST(ReportFailure, ShowsTheTextCaptionedWithTheApplicationTitle) {
  testing::RecordingFailureBox box;
  ReportFailure(
      "Gleitkomma\xFC"
      "berlauf",
      box);
  // An empty message has no last byte to judge, yet it still brings up a box, with empty text.
  ReportFailure("", box);
  // Comparing whole vectors checks the number of boxes and their order as well as captions and
  // texts.
  EXPECT_EQ(box.shown, (std::vector<testing::ShownBox>{{"Vantiro",
                                                        "Gleitkomma\xFC"
                                                        "berlauf."},
                                                       {"Vantiro", ""}}));
}

struct FailureCase {
  const char* name;
  // Each lambda has a type of its own; std::function lets them share one table.
  std::function<void()> action;
  // The expected return value of RunReportingFailures; when true, the test ignores the shown field
  // and expects no box.
  bool ran;
  std::string shown;  // the text of the box, when it did not
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// The full stop rule shows here too: "kaputt" gains one, the list fault ending in a parenthesis
// does not. The thrown int is no std::exception and carries no message, so a fixed text stands in.
const FailureCase kFailureCases[] = {
    {.name = "NoFailure", .action = [] {}, .ran = true, .shown = {}},
    {.name = "ConversionError",
     .action = [] { throw EConvertError::NotAFloat("12 MHz"); },
     .ran = false,
     .shown = "'12 MHz' ist kein g\xFCltiger Gleitkommawert."},
    {.name = "ArithmeticFault",
     .action = [] { throw EZeroDivide(); },
     .ran = false,
     .shown = "Gleitkommadivision durch Null."},
    {.name = "FileFault",
     .action = [] { throw EInOutError(104); },
     .ran = false,
     .shown = "E/A-Fehler 104."},
    {.name = "ListFault",
     .action = [] { throw EListError(-1); },
     .ran = false,
     .shown = "Der Index der Liste \xFC"
              "berschreitet das Maximum (-1)"},
    {.name = "OtherStdException",
     .action = [] { throw std::runtime_error("kaputt"); },
     .ran = false,
     .shown = "kaputt."},
    {.name = "AnythingElse",
     .action = [] { throw 42; },
     .ran = false,
     .shown = "Unbekannter Fehler."},
};

class RunReportingFailuresOf : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RunReportingFailuresOf, ShowsEachKindOfFailureAndSaysWhetherTheActionRan) {
  const FailureCase& c = GetParam();
  testing::RecordingFailureBox box;
  EXPECT_EQ(RunReportingFailures(c.action, box), c.ran);
  if (c.ran) {
    EXPECT_TRUE(box.shown.empty());
  } else {
    // Exactly one box per failure; a second one would fail the comparison.
    EXPECT_EQ(box.shown, (std::vector<testing::ShownBox>{{"Vantiro", c.shown}}));
  }
}

INSTANTIATE_TEST_SUITE_P(RunReportingFailures, RunReportingFailuresOf,
                         ::testing::ValuesIn(kFailureCases), NameOf<FailureCase>);

TEST(RunReportingFailures, StopsTheActionAtTheFailingStep) {
  testing::RecordingFailureBox box;
  int steps = 0;
  RunReportingFailures(
      [&] {
        ++steps;
        throw EOverflow();
        ++steps;  // never reached
      },
      box);
  // One means that the step before the throw ran once and that the action was not tried again.
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(box.shown.size(), 1u);
}

}  // namespace
}  // namespace vantiro
