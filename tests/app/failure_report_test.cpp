// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/failure_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "calc/exceptions.h"
#include "fluxtable/errors.h"
#include "tests/app/fake_views.h"

namespace vantiro {
namespace {

TEST(FailureText, FullStopOnlyAfterBytesAboveTheFullStop) {
  struct Case {
    std::string message;
    std::string shown;
  };
  const Case cases[] = {
      {"Datei nicht gefunden", "Datei nicht gefunden."},
      {"E/A-Fehler 104", "E/A-Fehler 104."},  // a digit
      {"Der Index der Liste \xFC"
       "berschreitet das Maximum (-1)",
       "Der Index der Liste \xFC"
       "berschreitet das Maximum (-1)"},  // ')' is 41
      {"Fertig.", "Fertig."},             // '.' itself is 46
      {"a/", "a/."},                      // '/' is 47
      {"a-", "a-"},                       // '-' is 45
      {"a!", "a!"},                       // '!' is 33
      {"a ", "a "},
      {"a\n", "a\n"},
      {"Gleitkomma\xFC", "Gleitkomma\xFC."},  // 252: compared unsigned
      {"\x80", "\x80."},                      // the euro sign, 128
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(FailureText(c.message), c.shown);
  }
}

TEST(ReportFailure, ShowsTheTextCaptionedWithTheApplicationTitle) {
  testing::RecordingFailureBox box;
  ReportFailure(
      "Gleitkomma\xFC"
      "berlauf",
      box);
  ReportFailure("", box);
  EXPECT_EQ(box.shown, (std::vector<testing::ShownBox>{{"Vantiro",
                                                        "Gleitkomma\xFC"
                                                        "berlauf."},
                                                       {"Vantiro", ""}}));
}

TEST(RunReportingFailures, ShowsEachKindOfFailureAndSaysWhetherTheActionRan) {
  struct Case {
    const char* name;
    std::function<void()> action;
    bool ran;
    std::string shown;
  };
  const Case cases[] = {
      {"no failure", [] {}, true, {}},
      {"conversion error", [] { throw EConvertError::NotAFloat("12 MHz"); }, false,
       "'12 MHz' ist kein g\xFCltiger Gleitkommawert."},
      {"arithmetic fault", [] { throw EZeroDivide(); }, false, "Gleitkommadivision durch Null."},
      {"file fault", [] { throw EInOutError(104); }, false, "E/A-Fehler 104."},
      {"list fault", [] { throw EListError(-1); }, false,
       "Der Index der Liste \xFC"
       "berschreitet das Maximum (-1)"},
      {"other std::exception", [] { throw std::runtime_error("kaputt"); }, false, "kaputt."},
      {"anything else", [] { throw 42; }, false, "Unbekannter Fehler."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::RecordingFailureBox box;
    EXPECT_EQ(RunReportingFailures(c.action, box), c.ran);
    if (c.ran) {
      EXPECT_TRUE(box.shown.empty());
    } else {
      EXPECT_EQ(box.shown, (std::vector<testing::ShownBox>{{"Vantiro", c.shown}}));
    }
  }
}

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
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(box.shown.size(), 1u);
}

}  // namespace
}  // namespace vantiro
