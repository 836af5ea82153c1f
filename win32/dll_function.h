// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A function of a system DLL looked up at run time: for functions newer
// Windows versions have, and for DLLs only some uses need, which the program
// then does not load at its start.

#include <windows.h>

namespace vantiro::win32 {

// The function `name` of `module` as the type it has, or nullptr (through
// void(*)(), which any function pointer converts to and from).
template <typename Function>
Function DllFunction(HMODULE module, const char* name) {
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace vantiro::win32
