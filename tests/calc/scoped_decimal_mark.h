// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The process-wide decimal mark for the life of a scope: set on
// construction, the mark before it restored on destruction.
//
//   {
//     const ScopedDecimalMark comma(',');
//     RealToFixedText(2.5L, 1);   // "2,5"
//   }                             // the mark before it again

#include "calc/number_text.h"

namespace vantiro {

class ScopedDecimalMark {
 public:
  explicit ScopedDecimalMark(char mark) : saved_(DecimalMark()) { SetDecimalMark(mark); }
  ~ScopedDecimalMark() { SetDecimalMark(saved_); }
  ScopedDecimalMark(const ScopedDecimalMark&) = delete;
  ScopedDecimalMark& operator=(const ScopedDecimalMark&) = delete;

 private:
  char saved_;
};

}  // namespace vantiro
