// SPDX-License-Identifier: GPL-3.0-or-later
#include "photo/jpeg_decode.h"

#include <climits>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace vantiro {
namespace {

// libjpeg reports a fatal error through error_exit, which must not return.
// Ours jumps back to the setjmp of the decoding step that is running, so a
// bad file ends that step instead of the process.
//
// The jump passes only over libjpeg's own C frames and the step functions
// below, which hold nothing but plain C data, so no destructor is skipped.
// Everything that outlives the jump sits in the caller's Decoder, not in the
// frame that called setjmp.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Level -1 is a warning: corrupt or missing data that libjpeg would paper
// over with invented pixels. That is as bad as an error here. Higher levels
// are trace messages and are dropped.
void EmitMessage(j_common_ptr cinfo, int msg_level) {
  if (msg_level < 0) ErrorExit(cinfo);
}

void OutputMessage(j_common_ptr) {}

struct Decoder {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
};

// Frees libjpeg's memory whichever way decoding ends. jpeg_destroy accepts a
// struct whose creation failed part way, as long as it started zeroed.
class DecoderGuard {
 public:
  explicit DecoderGuard(Decoder* decoder) : decoder_(decoder) {}
  DecoderGuard(const DecoderGuard&) = delete;
  DecoderGuard& operator=(const DecoderGuard&) = delete;
  ~DecoderGuard() { jpeg_destroy_decompress(&decoder_->cinfo); }

 private:
  Decoder* decoder_;
};

// Step 1: reads the header and starts an RGB decompression. False on any
// error or when the picture is too large or not convertible to RGB.
bool StartDecoding(Decoder* d, const unsigned char* data, unsigned long size) {
  d->cinfo.err = jpeg_std_error(&d->err.pub);
  d->err.pub.error_exit = ErrorExit;
  d->err.pub.emit_message = EmitMessage;
  d->err.pub.output_message = OutputMessage;
  if (setjmp(d->err.jump) != 0) return false;

  jpeg_create_decompress(&d->cinfo);
  jpeg_mem_src(&d->cinfo, data, size);  // refuses empty input itself
  if (jpeg_read_header(&d->cinfo, TRUE) != JPEG_HEADER_OK) return false;
  const long long pixels =
      static_cast<long long>(d->cinfo.image_width) * static_cast<long long>(d->cinfo.image_height);
  if (pixels <= 0 || pixels > kMaxJpegPixels) return false;
  d->cinfo.out_color_space = JCS_RGB;
  if (!jpeg_start_decompress(&d->cinfo)) return false;
  return d->cinfo.output_components == 3;
}

// Step 2: reads every row into `out` (rows of `stride` bytes) and checks the
// rest of the stream up to the end-of-image marker.
bool ReadRows(Decoder* d, unsigned char* out, std::size_t stride) {
  if (setjmp(d->err.jump) != 0) return false;
  while (d->cinfo.output_scanline < d->cinfo.output_height) {
    JSAMPROW row = out + static_cast<std::size_t>(d->cinfo.output_scanline) * stride;
    if (jpeg_read_scanlines(&d->cinfo, &row, 1) != 1) return false;
  }
  return jpeg_finish_decompress(&d->cinfo) == TRUE;
}

}  // namespace

std::optional<DecodedImage> DecodeJpeg(const unsigned char* data, std::size_t size) {
  if (data == nullptr || size == 0 || size > ULONG_MAX) return std::nullopt;

  Decoder decoder{};  // zeroed, so destroying it is safe at any point
  DecoderGuard guard(&decoder);
  if (!StartDecoding(&decoder, data, static_cast<unsigned long>(size))) return std::nullopt;

  DecodedImage image;
  image.width = static_cast<int>(decoder.cinfo.output_width);
  image.height = static_cast<int>(decoder.cinfo.output_height);
  const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
  image.rgb.resize(stride * static_cast<std::size_t>(image.height));
  if (!ReadRows(&decoder, image.rgb.data(), stride)) return std::nullopt;
  return image;
}

}  // namespace vantiro
