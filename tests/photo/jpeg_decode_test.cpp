// SPDX-License-Identifier: GPL-3.0-or-later
#include "photo/jpeg_decode.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "tests/photo/jpeg_encode.h"

namespace vantiro {
namespace {

using testing::Bytes;
using testing::Encode;
using testing::FindStartOfFrame;
using testing::WithFrameSize;

// The photograph both programs embed.
Bytes EmbeddedPhoto() {
  std::ifstream in(VANTIRO_RESOURCES "/dish.jpg", std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::optional<DecodedImage> Decode(const Bytes& bytes) {
  return DecodeJpeg(bytes.data(), bytes.size());
}

TEST(EmbeddedPhotoTest, DecodesTo307By230Rgb) {
  const Bytes photo = EmbeddedPhoto();
  ASSERT_FALSE(photo.empty());
  const std::optional<DecodedImage> image = Decode(photo);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 307);
  EXPECT_EQ(image->height, 230);
  EXPECT_EQ(image->rgb.size(), 307u * 230u * 3u);
}

// Channel order and colour conversion: the sky at the top is a light grey,
// the meadow at the bottom green.
TEST(EmbeddedPhotoTest, SkyIsGreyAndMeadowIsGreen) {
  const std::optional<DecodedImage> image = Decode(EmbeddedPhoto());
  ASSERT_TRUE(image.has_value());
  auto pixel = [&](int x, int y) {
    return &image->rgb[static_cast<std::size_t>((y * 307 + x) * 3)];
  };
  const unsigned char* sky = pixel(20, 10);
  EXPECT_GT(sky[0], 150);
  EXPECT_NEAR(sky[0], sky[1], 16);
  EXPECT_NEAR(sky[1], sky[2], 16);
  const unsigned char* meadow = pixel(150, 220);
  EXPECT_GT(meadow[1], meadow[0] + 30);
  EXPECT_GT(meadow[1], meadow[2] + 30);
}

// Greyscale, plain and progressive pictures of odd sizes, 1 x 1 included,
// come out as packed RGB rows.
TEST(DecodeJpegTest, OddSizesAndGreyscaleGivePackedRgbRows) {
  struct Case {
    const char* name;
    int width, height, components;
    J_COLOR_SPACE space;
    bool progressive;
  };
  const Case cases[] = {
      {.name = "rgb 17x5",
       .width = 17,
       .height = 5,
       .components = 3,
       .space = JCS_RGB,
       .progressive = false},
      {.name = "rgb 1x1",
       .width = 1,
       .height = 1,
       .components = 3,
       .space = JCS_RGB,
       .progressive = false},
      {.name = "progressive rgb 23x9",
       .width = 23,
       .height = 9,
       .components = 3,
       .space = JCS_RGB,
       .progressive = true},
      {.name = "greyscale 13x7",
       .width = 13,
       .height = 7,
       .components = 1,
       .space = JCS_GRAYSCALE,
       .progressive = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Flat colours, which survive quality 100 nearly unchanged.
    const Bytes jpeg = Encode(c.width, c.height, c.components, c.space, c.progressive,
                              [](int, int, int component) { return 60 + 70 * component; });
    const std::optional<DecodedImage> image = Decode(jpeg);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
    ASSERT_EQ(image->rgb.size(), static_cast<std::size_t>(c.width * c.height * 3));
    for (std::size_t i = 0; i < image->rgb.size(); ++i) {
      const int expected = c.components == 1 ? 60 : 60 + 70 * static_cast<int>(i % 3);
      ASSERT_NEAR(image->rgb[i], expected, 3) << "byte " << i;
    }
  }
}

TEST(DecodeJpegTest, BytesAfterEndOfImageAreIgnored) {
  Bytes photo = EmbeddedPhoto();
  ASSERT_FALSE(photo.empty());
  const std::optional<DecodedImage> clean = Decode(photo);
  ASSERT_TRUE(clean.has_value());
  photo.insert(photo.end(), {'t', 'r', 'a', 'i', 'l', 0xFF, 0xD8, 0x00});
  const std::optional<DecodedImage> trailed = Decode(photo);
  ASSERT_TRUE(trailed.has_value());
  EXPECT_EQ(trailed->rgb, clean->rgb);
}

// A broken input, made from the embedded photo and the offset of its frame
// header.
struct BrokenCase {
  const char* name;
  std::function<Bytes(const Bytes& photo, std::size_t sof)> bytes;
};

// Cases print as their names (--gtest_list_tests, failures).
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

std::string NameOf(const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; }

const BrokenCase kBrokenCases[] = {
    {.name = "Empty", .bytes = [](const Bytes&, std::size_t) { return Bytes{}; }},
    {.name = "NotAJpeg",
     .bytes = [](const Bytes&,
                 std::size_t) { return Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}; }},
    {.name = "StartMarkerOnly",
     .bytes =
         [](const Bytes&, std::size_t) {
           return Bytes{0xFF, 0xD8};
         }},
    {.name = "HeaderOnly",
     .bytes =
         [](const Bytes& photo, std::size_t sof) {
           return Bytes(photo.begin(), photo.begin() + static_cast<long>(sof) + 20);
         }},
    {.name = "CutInHalf",
     .bytes =
         [](const Bytes& photo, std::size_t) {
           return Bytes(photo.begin(), photo.begin() + static_cast<long>(photo.size() / 2));
         }},
    {.name = "EndMarkerMissing",
     .bytes = [](const Bytes& photo,
                 std::size_t) { return Bytes(photo.begin(), photo.end() - 2); }},
    {.name = "EndMarkerInsideTheScan",
     .bytes =
         [](const Bytes& photo, std::size_t) {
           Bytes early_end = photo;
           early_end[photo.size() / 2] = 0xFF;
           early_end[photo.size() / 2 + 1] = 0xD9;
           return early_end;
         }},
    {.name = "ZeroWidth",
     .bytes = [](const Bytes& photo, std::size_t) { return WithFrameSize(photo, 0, 230); }},
    {.name = "BadFrameHeaderLength",
     .bytes =
         [](const Bytes& photo, std::size_t sof) {
           Bytes bad_sof_length = photo;
           bad_sof_length[sof + 3] = 0x03;  // shorter than the frame header itself
           return bad_sof_length;
         }},
    {.name = "CmykHasNoRgbConversion",
     .bytes =
         [](const Bytes&, std::size_t) {
           return Encode(8, 8, 4, JCS_CMYK, false, [](int, int, int) { return 128; });
         }},
};

class BrokenJpeg : public ::testing::TestWithParam<BrokenCase> {};

// Every kind of broken input gives no picture, and libjpeg says nothing on
// stderr about it (its default would print, or end the process).
TEST_P(BrokenJpeg, GivesNoImageAndStaysSilent) {
  const Bytes photo = EmbeddedPhoto();
  ASSERT_GT(photo.size(), 1000u);
  const std::size_t sof = FindStartOfFrame(photo);
  ASSERT_NE(sof, std::string::npos);
  const Bytes bytes = GetParam().bytes(photo, sof);

  ::testing::internal::CaptureStderr();
  const std::optional<DecodedImage> image = Decode(bytes);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(image.has_value());
  EXPECT_EQ(said, "");
}

INSTANTIATE_TEST_SUITE_P(DecodeJpegTest, BrokenJpeg, ::testing::ValuesIn(kBrokenCases), NameOf);

TEST(DecodeJpegTest, NoBytesGiveNoImage) {
  const Bytes photo = EmbeddedPhoto();
  ASSERT_GT(photo.size(), 1000u);
  EXPECT_FALSE(DecodeJpeg(nullptr, 0).has_value());
  EXPECT_FALSE(DecodeJpeg(photo.data(), 0).has_value());
}

// Lowers the soft limit of this process's address space to what it uses now
// plus `headroom` bytes, for the lifetime of the object. Windows has no such
// limit for a running process: there a refusal that came too late would try
// to commit the 12 GB and most likely fail with std::bad_alloc.
class AddressSpaceLimit {
 public:
#ifndef _WIN32
  explicit AddressSpaceLimit(unsigned long long headroom) {
    getrlimit(RLIMIT_AS, &saved_);
    unsigned long long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit lowered = saved_;
    lowered.rlim_cur = pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)) + headroom;
    if (saved_.rlim_max != RLIM_INFINITY && lowered.rlim_cur > saved_.rlim_max) {
      lowered.rlim_cur = saved_.rlim_max;
    }
    setrlimit(RLIMIT_AS, &lowered);
  }
  ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }
#else
  explicit AddressSpaceLimit(unsigned long long) {}
#endif
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

#ifndef _WIN32
 private:
  rlimit saved_{};
#endif
};

// A header announcing 65000 x 65000 pixels over 8 x 8 pixels of data must be
// refused from the header alone: reading on would first claim 12 GB for the
// rows (here an exception, under the lowered limit) and only then find the
// data short.
TEST(DecodeJpegTest, HugeFrameHeaderIsRefusedBeforeAllocating) {
  const Bytes small = Encode(8, 8, 3, JCS_RGB, false, [](int, int, int) { return 128; });
  const Bytes huge = WithFrameSize(small, 65000, 65000);
  ASSERT_FALSE(huge.empty());
  std::optional<DecodedImage> image;
  {
    AddressSpaceLimit limit(1ULL << 30);
    EXPECT_NO_THROW(image = Decode(huge));
  }
  EXPECT_FALSE(image.has_value());
}

}  // namespace
}  // namespace vantiro
