// SPDX-License-Identifier: GPL-3.0-or-later
// The photograph as Qt shows it: the decoded pixels (tested on their own in
// tests/photo/) turned into a QImage.
#include "ui/jpeg_photo.h"

#include <cstddef>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include "photo/jpeg_decode.h"
#include "tests/photo/jpeg_encode.h"

// The photograph is compiled into the UI library; register it for QFile.
static bool RegisterUiResources() {
  Q_INIT_RESOURCE(resources);
  return true;
}

namespace vantiro::ui {
namespace {

using testing::Bytes;
using testing::Encode;

Bytes EmbeddedPhoto() {
  static const bool registered = RegisterUiResources();
  (void)registered;
  QFile file(QStringLiteral(":/dish.jpg"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = file.readAll();
  return Bytes(data.begin(), data.end());
}

QImage ToImage(const Bytes& bytes) {
  return JpegToImage(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                static_cast<qsizetype>(bytes.size())));
}

TEST(JpegToImageTest, EmbeddedPhotoIs307By230) {
  const QImage image = ToImage(EmbeddedPhoto());
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(307, 230));
}

// QImage rows are padded to four bytes; every pixel of the packed rows
// arrives, for odd widths too.
TEST(JpegToImageTest, OddSizesKeepEveryPixel) {
  struct Case {
    const char* name;
    int width, height, components;
    J_COLOR_SPACE space;
  };
  const Case cases[] = {
      {"rgb 17x5", 17, 5, 3, JCS_RGB},
      {"rgb 1x1", 1, 1, 3, JCS_RGB},
      {"greyscale 13x7", 13, 7, 1, JCS_GRAYSCALE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes jpeg =
        Encode(c.width, c.height, c.components, c.space, false,
               [](int x, int y, int component) { return 40 + 9 * x + 7 * y + 50 * component; });
    const std::optional<DecodedImage> decoded = DecodeJpeg(jpeg.data(), jpeg.size());
    ASSERT_TRUE(decoded.has_value());
    const QImage image = ToImage(jpeg);
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(c.width, c.height));
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const unsigned char* rgb = &decoded->rgb[static_cast<std::size_t>((y * c.width + x) * 3)];
        ASSERT_EQ(image.pixel(x, y), qRgb(rgb[0], rgb[1], rgb[2])) << x << "," << y;
      }
    }
  }
}

TEST(JpegToImageTest, BrokenInputGivesNullImage) {
  const Bytes photo = EmbeddedPhoto();
  ASSERT_GT(photo.size(), 1000u);
  EXPECT_TRUE(ToImage({}).isNull());
  EXPECT_TRUE(
      ToImage(Bytes(photo.begin(), photo.begin() + static_cast<long>(photo.size() / 2))).isNull());
  EXPECT_TRUE(ToImage({'G', 'I', 'F', '8', '9', 'a'}).isNull());
}

}  // namespace
}  // namespace vantiro::ui
