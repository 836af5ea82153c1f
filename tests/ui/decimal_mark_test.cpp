// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal mark from the user's regional settings (Qt's default locale).

#include "ui/decimal_mark.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLocale>

#include "app/program.h"
#include "calc/number_format.h"
#include "calc/number_text.h"
#include "tests/app/fake_views.h"
#include "tests/ui/ui_test_support.h"
#include "ui/main_window.h"

namespace vantiro::ui {
namespace {

using namespace vantiro::literals;

// Follows the decimal mark from a QLocale to the program's number format. DecimalSeparatorOf gives
// a locale's separator as text and RegionalDecimalSeparator that of the default locale; the
// program receives it by a direct call or through the form on a LocaleChange event.
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new testing::ApplicationEnvironment);

class DecimalMarkTest : public ::testing::Test {
 protected:
  // The default locale belongs to the whole process, so a test that left it changed would affect
  // the next ones.
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(DecimalMarkTest, SeparatorOfLocale) {
  EXPECT_EQ(DecimalSeparatorOf(QLocale(QLocale::German, QLocale::Germany)), ",");
  EXPECT_EQ(DecimalSeparatorOf(QLocale(QLocale::English, QLocale::UnitedStates)), ".");
  EXPECT_EQ(DecimalSeparatorOf(QLocale::c()), ".");
}

TEST_F(DecimalMarkTest, SeparatorWithoutWindows1252CharacterGivesEmptyText) {
  const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
  if (arabic.decimalPoint() == QStringLiteral(".")) GTEST_SKIP() << "locale data differs";
  EXPECT_EQ(DecimalSeparatorOf(arabic), "");
  QLocale::setDefault(arabic);
  EXPECT_EQ(RegionalDecimalSeparator(), "");
  // An empty separator falls back to the full stop.
  EXPECT_EQ(NumberFormatForSeparator(RegionalDecimalSeparator()).decimalMark, '.');
}

TEST_F(DecimalMarkTest, ReadAtStartAndAgainOnLocaleChange) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  vantiro::testing::RecordingFailureBox failures;
  vantiro::testing::QueuedEvents events;
  Program program(failures, events);
  program.RegionalSettingsChanged(RegionalDecimalSeparator());  // as at start-up
  EXPECT_EQ(program.Format().decimalMark, ',');
  EXPECT_EQ(RealToFixedText(2.5_x, 1, program.Format()), "2,5");

  // A change of the settings reaches the application as LocaleChange; the
  // main window hands it to the program.
  const TForm1 form(program);
  // Changing the default does not by itself send the event, so it is sent by hand afterwards. The
  // form must still exist then, and sendEvent returns only after delivery, so the format can be
  // checked at once.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  QEvent change(QEvent::LocaleChange);
  QApplication::sendEvent(qApp, &change);
  EXPECT_EQ(program.Format().decimalMark, '.');
}

}  // namespace
}  // namespace vantiro::ui
