// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a program on X (LD_PRELOAD): the first time it sends window
// pixels to the X server (xcb_put_image, xcb_shm_put_image or xcb_copy_area,
// what Qt's backing store uses), the call is made and flushed, the wall-clock
// time in microseconds since the epoch and the process's CPU time (user and
// system, across the exec of a launcher) in microseconds are written to the
// file named by FIRST_PAINT_FILE, and the process ends at once with exit
// code 0.
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

struct xcb_connection_t;
struct xcb_void_cookie_t {
  unsigned int sequence;
};

namespace {

constexpr const char* kXcb = "libxcb.so.1";
constexpr const char* kXcbShm = "libxcb-shm.so.0";

// The definition of `name` in the loaded `library`: Qt loads libxcb with its
// window-system plugin, out of the preloaded library's reach by RTLD_NEXT.
template <typename Function>
Function* Next(const char* library, const char* name) {
  void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
  void* function = handle != nullptr ? dlsym(handle, name) : nullptr;
  if (function == nullptr) std::abort();
  return reinterpret_cast<Function*>(function);
}

[[noreturn]] void Painted(xcb_connection_t* c) {
  Next<int(xcb_connection_t*)>(kXcb, "xcb_flush")(c);
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto micro = [](const timeval& t) {
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_usec;
  };
  const char* path = std::getenv("FIRST_PAINT_FILE");
  std::FILE* file = path != nullptr ? std::fopen(path, "w") : nullptr;
  if (file != nullptr) {
    std::fprintf(file, "%lld %lld\n",
                 static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000,
                 micro(usage.ru_utime) + micro(usage.ru_stime));
    std::fclose(file);
  }
  _exit(0);
}

}  // namespace

extern "C" {

xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, std::uint8_t format, std::uint32_t drawable,
                                std::uint32_t gc, std::uint16_t width, std::uint16_t height,
                                std::int16_t dst_x, std::int16_t dst_y, std::uint8_t left_pad,
                                std::uint8_t depth, std::uint32_t data_len,
                                const std::uint8_t* data) {
  const xcb_void_cookie_t cookie = Next<decltype(xcb_put_image)>(kXcb, "xcb_put_image")(
      c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len, data);
  Painted(c);
  return cookie;
}

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, std::uint32_t drawable, std::uint32_t gc,
                                    std::uint16_t total_width, std::uint16_t total_height,
                                    std::uint16_t src_x, std::uint16_t src_y,
                                    std::uint16_t src_width, std::uint16_t src_height,
                                    std::int16_t dst_x, std::int16_t dst_y, std::uint8_t depth,
                                    std::uint8_t format, std::uint8_t send_event,
                                    std::uint32_t shmseg, std::uint32_t offset) {
  const xcb_void_cookie_t cookie = Next<decltype(xcb_shm_put_image)>(kXcbShm, "xcb_shm_put_image")(
      c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x, dst_y,
      depth, format, send_event, shmseg, offset);
  Painted(c);
  return cookie;
}

xcb_void_cookie_t xcb_copy_area(xcb_connection_t* c, std::uint32_t src, std::uint32_t dst,
                                std::uint32_t gc, std::int16_t src_x, std::int16_t src_y,
                                std::int16_t dst_x, std::int16_t dst_y, std::uint16_t width,
                                std::uint16_t height) {
  const xcb_void_cookie_t cookie = Next<decltype(xcb_copy_area)>(kXcb, "xcb_copy_area")(
      c, src, dst, gc, src_x, src_y, dst_x, dst_y, width, height);
  Painted(c);
  return cookie;
}

}  // extern "C"
