// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// JPEG pictures made for the decoding tests, and the embedded photograph's
// frame header rewritten: libjpeg encodes, the tests decode.

#include <cstddef>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace vantiro::testing {

using Bytes = std::vector<unsigned char>;

// Encodes a width x height picture with libjpeg: `components` samples per
// pixel in `space`, each sample from `sample(x, y, component)`.
template <typename Sample>
Bytes Encode(int width, int height, int components, J_COLOR_SPACE space, bool progressive,
             Sample sample) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long out_size = 0;
  jpeg_mem_dest(&cinfo, &out, &out_size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = components;
  cinfo.in_color_space = space;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width * components));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < components; ++c) {
        row[static_cast<std::size_t>(x * components + c)] = static_cast<JSAMPLE>(sample(x, y, c));
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  Bytes bytes(out, out + out_size);
  jpeg_destroy_compress(&cinfo);
  std::free(out);
  return bytes;
}

// Offset of the first start-of-frame segment (FF C0 or FF C2), or npos.
inline std::size_t FindStartOfFrame(const Bytes& jpeg) {
  for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) return i;
  }
  return std::string::npos;
}

// Rewrites the frame size in the start-of-frame header: FF Cn, length (2),
// precision (1), height (2), width (2), all big-endian.
inline Bytes WithFrameSize(Bytes jpeg, unsigned width, unsigned height) {
  const std::size_t sof = FindStartOfFrame(jpeg);
  if (sof == std::string::npos) return {};
  jpeg[sof + 5] = static_cast<unsigned char>(height >> 8);
  jpeg[sof + 6] = static_cast<unsigned char>(height & 0xFF);
  jpeg[sof + 7] = static_cast<unsigned char>(width >> 8);
  jpeg[sof + 8] = static_cast<unsigned char>(width & 0xFF);
  return jpeg;
}

}  // namespace vantiro::testing
