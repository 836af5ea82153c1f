// SPDX-License-Identifier: GPL-3.0-or-later
// Each recalculation action as a key or a double-click runs it, on the 9 m
// dish with Cas A at 1296 MHz (1740 Jy), Tsys 150 K and a rise of 0.5 dB,
// in both modes of the radio buttons. The heaviest is a new diameter (or a
// double-click) with the rise given: it computes Tsys from the rise twice
// (ln 10, exp, ln, exp each time) and the gain (log10), and reads the
// diameter and frequency texts strictly.
//
// The fields are the toolkit-free MemoryFormFields; the actions write the
// same texts in every round, so each round repeats the same work.

#include <benchmark/benchmark.h>

#include "calc/actions.h"
#include "calc/antenna_state.h"
#include "calc/form_fields.h"

namespace {

using vantiro::Actions;
using vantiro::kEnter;
using vantiro::Slot;

struct Window {
  vantiro::AntennaState state;
  vantiro::MemoryFormFields fields;
  Actions actions{state, fields};

  explicit Window(bool riseGiven) {
    vantiro::InitAntennaState(state);
    state.frequencyText = "1296";
    fields.SetText(Slot::Edit1, "0.5");
    fields.SetText(Slot::Edit3, "1740");
    fields.SetText(Slot::Edit5, "150");
    fields.SetText(Slot::Edit6, "9");
    fields.SetRadioButton2Checked(riseGiven);
  }
};

template <typename Action>
void RunAction(benchmark::State& s, bool riseGiven, Action action) {
  Window window(riseGiven);
  action(window.actions);  // the texts of the first round stay from then on
  for (auto _ : s) {
    action(window.actions);
    benchmark::ClobberMemory();
  }
}

void BM_Edit1Enter(benchmark::State& s) {
  RunAction(s, true, [](Actions& a) { a.Edit1KeyPress(kEnter); });
}
void BM_Edit2Enter(benchmark::State& s) {
  RunAction(s, true, [](Actions& a) { a.Edit2KeyPress(kEnter); });
}
void BM_Edit3Enter(benchmark::State& s) {
  RunAction(s, true, [](Actions& a) { a.Edit3KeyPress(kEnter); });
}
void BM_Edit5Enter(benchmark::State& s) {
  RunAction(s, false, [](Actions& a) { a.Edit5KeyPress(kEnter); });
}
void BM_Edit6EnterTsysGiven(benchmark::State& s) {
  RunAction(s, false, [](Actions& a) { a.Edit6KeyPress(kEnter); });
}
void BM_Edit6EnterRiseGiven(benchmark::State& s) {
  RunAction(s, true, [](Actions& a) { a.Edit6KeyPress(kEnter); });
}
void BM_DoubleClickTsysGiven(benchmark::State& s) {
  RunAction(s, false, [](Actions& a) { a.stringGrid1dbClick(); });
}
void BM_DoubleClickRiseGiven(benchmark::State& s) {
  RunAction(s, true, [](Actions& a) { a.stringGrid1dbClick(); });
}
BENCHMARK(BM_Edit1Enter);
BENCHMARK(BM_Edit2Enter);
BENCHMARK(BM_Edit3Enter);
BENCHMARK(BM_Edit5Enter);
BENCHMARK(BM_Edit6EnterTsysGiven);
BENCHMARK(BM_Edit6EnterRiseGiven);
BENCHMARK(BM_DoubleClickTsysGiven);
BENCHMARK(BM_DoubleClickRiseGiven);

}  // namespace

BENCHMARK_MAIN();
