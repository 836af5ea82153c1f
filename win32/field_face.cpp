// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/field_face.h"

namespace vantiro::win32 {

// Finds the font in the module's resources and registers its bytes with GDI for this process;
// handle_ stays null when a step fails, and the destructor removes the font only when it was
// added.
FieldFace::FieldFace(HMODULE module) {
  if (module == nullptr) module = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(module, L"FIELDFONT", MAKEINTRESOURCEW(10));  // RT_RCDATA
  HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
  void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return;
  DWORD faces = 0;
  handle_ = AddFontMemResourceEx(bytes, SizeofResource(module, resource), nullptr, &faces);
}

FieldFace::~FieldFace() {
  if (handle_ != nullptr) RemoveFontMemResourceEx(handle_);
}

}  // namespace vantiro::win32
