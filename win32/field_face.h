// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The edit fields' face (design::kFieldFont) for this process. No face that
// every Windows carries is narrow enough for the fields, so the program file
// carries one: the TrueType file Roboto Condensed Regular (Apache License
// 2.0) as the resource RCDATA "FIELDFONT", added at start for this process
// only (AddFontMemResourceEx): nothing is installed, nothing stays behind.
// Without the resource the fields get Windows' nearest face instead.

#include <windows.h>

namespace vantiro::win32 {

class FieldFace {
 public:
  // Adds the face from the resources of `module` (the program file: null).
  explicit FieldFace(HMODULE module = nullptr);
  FieldFace(const FieldFace&) = delete;
  FieldFace& operator=(const FieldFace&) = delete;
  // Takes the face away again.
  ~FieldFace();

  // Whether the face was added.
  bool Added() const { return handle_ != nullptr; }

 private:
  HANDLE handle_ = nullptr;
};

}  // namespace vantiro::win32
