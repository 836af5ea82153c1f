// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/jpeg_photo.h"

#include <cstddef>
#include <cstring>
#include <optional>

#include "photo/jpeg_decode.h"

namespace vantiro::ui {

// Decodes JPEG bytes and copies the tightly packed RGB rows into a QImage that owns its pixels.
QImage JpegToImage(const QByteArray& data) {
  const std::optional<DecodedImage> decoded =
      DecodeJpeg(reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<std::size_t>(data.size()));
  if (!decoded) return QImage();

  QImage image(decoded->width, decoded->height, QImage::Format_RGB888);
  if (image.isNull()) return QImage();
  const std::size_t stride = static_cast<std::size_t>(decoded->width) * 3;
  for (int y = 0; y < decoded->height; ++y) {
    // Copied row by row because QImage aligns each scan line to 4 bytes: at width 5 a source row
    // has 15 bytes, an image row 16.
    std::memcpy(image.scanLine(y), decoded->rgb.data() + static_cast<std::size_t>(y) * stride,
                stride);
  }
  return image;
}

}  // namespace vantiro::ui
