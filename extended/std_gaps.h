// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two C++20 library functions this program uses that an older standard
// library may lack: std::bit_cast and std::make_unique_for_overwrite. The
// libc++ 13 of Debian's emscripten (the WebAssembly build) has neither;
// every other build's library has both, and for it this header declares
// nothing. Include it where either is used.
//
// These are the program's only declarations in namespace std, each made
// only where the library's own feature macro says it is missing, and each
// doing what the standard says of it:
//
//   std::bit_cast<std::uint64_t>(1.0)                     // 0x3FF0000000000000, also constexpr
//   std::make_unique_for_overwrite<char[]>(65536)         // 64 KiB left uninitialised

#include <version>

#if !defined(__cpp_lib_bit_cast)
#include <type_traits>

namespace std {

// The bits of `from` read as a To: both of one size, trivially copyable.
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
    [[nodiscard]] constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

}  // namespace std
#endif

#if !defined(__cpp_lib_smart_ptr_for_overwrite)
#include <cstddef>
#include <memory>
#include <type_traits>

namespace std {

// A T default-initialised (a scalar or an array of scalars keeps whatever
// bytes the allocation had); raises std::bad_alloc when there is no memory.
template <class T>
requires(!is_array_v<T>) [[nodiscard]] unique_ptr<T> make_unique_for_overwrite() {
  return unique_ptr<T>(new T);
}

// An array of `size` elements, each default-initialised.
template <class T>
requires is_unbounded_array_v<T>
[[nodiscard]] unique_ptr<T> make_unique_for_overwrite(size_t size) {
  return unique_ptr<T>(new remove_extent_t<T>[size]);
}

// Arrays of a fixed size are not made this way, as with make_unique.
template <class T, class... Args>
requires is_bounded_array_v<T>
void make_unique_for_overwrite(Args&&...) = delete;

}  // namespace std
#endif
