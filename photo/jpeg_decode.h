// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// JPEG decoding for the info dialog's photograph, through libjpeg: bytes in,
// RGB pixels out, with no window toolkit, so that both programs show the
// same picture and the decoding is tested on every system on its own.

#include <cstddef>
#include <optional>
#include <vector>

namespace vantiro {

// A decoded picture: `height` rows of `width` pixels, top row first, each
// pixel three bytes red, green, blue, rows packed without padding, so
// rgb.size() == width * height * 3.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

// The largest picture DecodeJpeg accepts, in pixels (width * height). A
// header that announces more is refused before any pixel memory is taken, so
// a few hundred bytes of hostile data cannot claim gigabytes.
inline constexpr long long kMaxJpegPixels = 1LL << 24;  // 4096 x 4096

// Decodes the `size` bytes at `data` as one JPEG image (baseline or
// progressive; greyscale, YCbCr or RGB) and converts it to RGB.
//
// Returns no image, and never ends the process or writes to stderr or stdout,
// when the data are not a complete, sound JPEG image. Every message that
// libjpeg would print is suppressed, and every libjpeg warning (they report
// corrupt or missing data) counts as a failure rather than giving a picture
// with made-up pixels:
//   DecodeJpeg(nullptr, 0)                  -> std::nullopt (no data)
//   DecodeJpeg("GIF89a...", n)              -> std::nullopt (not a JPEG)
//   DecodeJpeg(first half of a JPEG, n / 2) -> std::nullopt (truncated: libjpeg
//                                              would fill the rest with grey)
//   a CMYK or YCCK JPEG                     -> std::nullopt (no conversion to RGB)
//   a header of 65000 x 65000 pixels        -> std::nullopt (over kMaxJpegPixels)
// Bytes after the end-of-image marker are ignored. Throws std::bad_alloc only
// when memory for the pixels (at most kMaxJpegPixels * 3 bytes) runs out.
std::optional<DecodedImage> DecodeJpeg(const unsigned char* data, std::size_t size);

}  // namespace vantiro
