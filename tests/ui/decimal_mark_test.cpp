// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal mark from the user's regional settings (Qt's default locale).

#include "ui/decimal_mark.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLocale>

#include "calc/number_text.h"
#include "tests/calc/scoped_decimal_mark.h"
#include "tests/ui/ui_test_support.h"

namespace vantiro::ui {
namespace {

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new testing::ApplicationEnvironment);

class DecimalMarkTest : public ::testing::Test {
 protected:
  void TearDown() override { QLocale::setDefault(QLocale::c()); }

 private:
  ScopedDecimalMark point_{'.'};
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
  const ScopedDecimalMark comma(',');
  ReadDecimalMark();
  EXPECT_EQ(DecimalMark(), '.');
}

TEST_F(DecimalMarkTest, ReadAtStartAndAgainOnLocaleChange) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  ReadDecimalMark();
  EXPECT_EQ(DecimalMark(), ',');
  EXPECT_EQ(RealToFixedText(2.5L, 1), "2,5");

  // A change of the settings reaches the application as LocaleChange.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  QEvent change(QEvent::LocaleChange);
  QApplication::sendEvent(qApp, &change);
  EXPECT_EQ(DecimalMark(), '.');
}

}  // namespace
}  // namespace vantiro::ui
