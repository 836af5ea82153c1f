// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a window's events must come to, worked out without the program: the
// actions and the pick run on MemoryFormFields over the same "rausch.txt",
// and the bytes of such a file.

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "calc/actions.h"
#include "calc/antenna_state.h"
#include "calc/exceptions.h"
#include "calc/form_fields.h"
#include "fluxtable/cell_pick.h"
#include "fluxtable/flux_table.h"
#include "fluxtable/flux_table_file.h"
#include "tests/calc/same_state.h"

namespace vantiro::testing {

// The bytes of a "rausch.txt" whose first rows are `rows` (Windows-1252) and
// whose other cells are empty: 90 lines, each ended by CR LF.
inline std::string TableFileBytes(std::span<const std::array<const char*, 6>> rows) {
  std::string bytes;
  for (int r = 0; r < FluxTable::kRows; ++r) {
    for (int c = 0; c < FluxTable::kColumns; ++c) {
      if (r < static_cast<int>(rows.size())) bytes += rows[r][c];
      bytes += "\r\n";
    }
  }
  return bytes;
}

// The first rows of the tests' "rausch.txt", Windows-1252: the heading and
// five frequencies, then four sources.
using TableRows = std::array<std::array<const char*, 6>, 5>;
inline constexpr TableRows kTestTable = {{
    {"Fluss in Jy", "144", "432", "1296", "2320", "10368"},
    {"Cas A", "7500", "3600", "1600", "1000", "350"},
    {"Cyg A", "10500", "4300", "1700", "1000", "200"},
    {"Tau A", "1800", "1300", "930", "780", "500"},
    {"S\xFC"
     "dquelle",
     "1400", "550", "220", "140", "39.5"},
}};

using Texts = std::array<std::string, kSlotCount>;

inline Texts TextsOf(const FormFields& fields) {
  Texts texts;
  for (std::size_t i = 0; i < kSlotCount; ++i) texts[i] = fields.Text(static_cast<Slot>(i));
  return texts;
}

// The calculator from the program's start, with the table of the working
// folder's "rausch.txt": pick cells and run actions on it, then compare.
struct Reference {
  struct Caption : CaptionSink {
    void SetCaption(const std::string& text) override { caption = text; }
    std::string caption = "TSYS  by Orvel";
  };

  Reference() {
    InitAntennaState(state);
    LoadFluxTable(table, kFluxTableFileName);
  }
  void Pick(CellPosition cell) { SelectFluxCell(table, cell, fields, state, caption); }
  // The failure message, or nothing when the step ran to its end.
  std::optional<std::string> Run(const std::function<void()>& step) {
    try {
      step();
    } catch (const Exception& failure) {
      return failure.Message();
    }
    return std::nullopt;
  }

  AntennaState state;
  MemoryFormFields fields;
  FluxTable table;
  Caption caption;
  NumberFormat format;
  Actions actions{state, fields, format};

  // That a program's texts, caption and state are the reference's.
  void ExpectReached(const Texts& texts, const std::string& windowCaption,
                     const AntennaState& reached) const {
    EXPECT_EQ(texts, TextsOf(fields));
    EXPECT_EQ(windowCaption, caption.caption);
    ExpectSameState(state, reached);
  }
};

}  // namespace vantiro::testing
