// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The info dialog's photograph for Qt: JPEG bytes decoded by DecodeJpeg
// (photo/jpeg_decode.h) into a QImage.

#include <QByteArray>
#include <QImage>

namespace vantiro::ui {

// DecodeJpeg over a byte array, as a QImage in Format_RGB888; a null QImage
// (isNull() true) where DecodeJpeg gives no image.
QImage JpegToImage(const QByteArray& data);

}  // namespace vantiro::ui
