// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/actions.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "calc/exceptions.h"
#include "calc/number_text.h"

namespace vantiro {
namespace {

using Write = std::pair<Slot, std::string>;

// The window's fields in memory, with a log of every read and write.
class RecordingFormFields : public MemoryFormFields {
 public:
  std::string Text(Slot slot) const override {
    reads.push_back(slot);
    return MemoryFormFields::Text(slot);
  }
  void SetText(Slot slot, const std::string& text) override {
    writes.emplace_back(slot, text);
    MemoryFormFields::SetText(slot, text);
  }
  bool RadioButton2Checked() const override {
    ++flagReads;
    return MemoryFormFields::RadioButton2Checked();
  }
  // Sets a start text without logging it.
  void Preset(Slot slot, const std::string& text) { MemoryFormFields::SetText(slot, text); }

  std::vector<Slot> WrittenSlots() const {
    std::vector<Slot> slots;
    for (const Write& w : writes) slots.push_back(w.first);
    return slots;
  }

  mutable std::vector<Slot> reads;
  std::vector<Write> writes;
  mutable int flagReads = 0;
};

constexpr std::array kAllSlots = {Slot::Edit1,  Slot::Edit2,   Slot::Edit3,  Slot::Edit4,
                                  Slot::Edit5,  Slot::Edit6,   Slot::Edit7,  Slot::Label1,
                                  Slot::Label6, Slot::Label12, Slot::Label13};

std::string Describe(const std::vector<Slot>& slots) {
  std::string text;
  for (Slot s : slots) text += std::string(SlotName(s)) + " ";
  return text;
}

std::string Describe(const std::vector<Write>& writes) {
  std::string text;
  for (const auto& [slot, value] : writes)
    text += std::string(SlotName(slot)) + "=[" + value + "] ";
  return text;
}

TEST(MemoryFormFields, StartWithTheWindowsStartTexts) {
  const std::pair<const char*, const char*> expected[] = {
      {"Edit1", "2"},       {"Edit2", " "},         {"Edit3", "327000"},   {"Edit4", "4609"},
      {"Edit5", "150"},     {"Edit6", "9"},         {"Edit7", "Edit7"},    {"Label1", "Label1"},
      {"Label6", "Label6"}, {"Label12", "Label12"}, {"Label13", "Label13"}};
  const MemoryFormFields fields;
  for (std::size_t i = 0; i < kAllSlots.size(); ++i) {
    EXPECT_EQ(SlotName(kAllSlots[i]), expected[i].first);
    EXPECT_EQ(fields.Text(kAllSlots[i]), expected[i].second) << expected[i].first;
  }
  EXPECT_FALSE(fields.RadioButton2Checked());
}

// The program right after start-up: the start AntennaState and the window's
// start texts, RadioButton2 not checked; the decimal mark '.' unless a case sets it.
class ActionsTest : public ::testing::Test {
 protected:
  void SetUp() override { InitAntennaState(state); }

  // Starts a case of a table afresh: the start state and the start texts with
  // an empty log, then the case's mode, frequency text, decimal mark and
  // slot texts (the presets go unlogged).
  void StartCase(bool riseGiven, const char* frequencyText, char mark = '.',
                 const std::vector<Write>& presets = {}) {
    InitAntennaState(state);
    fields = RecordingFormFields();
    state.frequencyText = frequencyText;
    fields.SetRadioButton2Checked(riseGiven);
    actions.SetNumberFormat({mark});
    for (const auto& [slot, text] : presets) fields.Preset(slot, text);
  }

  AntennaState state;
  RecordingFormFields fields;
  Actions actions{state, fields};
};

using Step = std::function<void(Actions&)>;

const Step kEdit1Enter = [](Actions& a) { a.Edit1KeyPress(kEnter); };
const Step kEdit2Enter = [](Actions& a) { a.Edit2KeyPress(kEnter); };
const Step kEdit3Enter = [](Actions& a) { a.Edit3KeyPress(kEnter); };
const Step kEdit5Enter = [](Actions& a) { a.Edit5KeyPress(kEnter); };
const Step kEdit6Enter = [](Actions& a) { a.Edit6KeyPress(kEnter); };
const Step kDoubleClick = [](Actions& a) { a.stringGrid1dbClick(); };
const Step kBeamFigures = [](Actions& a) { a.UpdateBeamFigures(); };

// One action from the start state and the texts all slots hold afterwards;
// slots not listed keep their start texts.
struct EndTextsCase {
  const char* name;
  bool riseGiven;  // RadioButton2
  const char* frequencyText;
  char mark;
  std::vector<Write> presets;
  Step run;
  std::vector<Write> changed;
};

const EndTextsCase kEndTextsCases[] = {
    {"Edit1FirstShowsTheStartAntennaTemperature",
     false,
     "",
     '.',
     {},
     kEdit1Enter,
     {{Slot::Edit5, "31397.4084"},
      {Slot::Label1, "TSYS = 31397.4084 K"},
      {Slot::Label6, "18364.1304"},
      {Slot::Edit4, "18364.1304"}}},
    {"Edit3FirstUsesTheStartArea",
     false,
     "",
     '.',
     {},
     kEdit3Enter,
     {{Slot::Edit4, " 1836.4130"},
      {Slot::Edit5, " 3139.7408"},
      {Slot::Label1, "TSYS =  3139.7408 K"},
      {Slot::Label6, " 1836.4130"}}},
    {"Edit5FirstUsesTheStartArea",
     false,
     "",
     '.',
     {},
     kEdit5Enter,
     {{Slot::Edit4, " 1836.4130"}, {Slot::Edit1, "   11.2199"}}},
    {"DoubleClickWithSystemTemperatureGiven",
     false,
     "1420",
     '.',
     {},
     kDoubleClick,
     {{Slot::Edit2, "   34.9895"},
      {Slot::Edit4, " 4145.4937"},
      {Slot::Edit1, "   14.5694"},
      {Slot::Edit7, "0.2113"},
      {Slot::Label13, "1.643"},
      {Slot::Label12, "39.063"}}},
    {"DoubleClickWithRiseGiven",
     true,
     "1420",
     '.',
     {},
     kDoubleClick,
     {{Slot::Edit2, "   34.9895"},
      {Slot::Edit4, " 4145.4937"},
      {Slot::Edit5, " 7087.6081"},
      {Slot::Label1, "TSYS =  7087.6081 K"},
      {Slot::Label6, " 4145.4937"},
      {Slot::Edit7, "0.2113"},
      {Slot::Label13, "1.643"},
      {Slot::Label12, "39.063"}}},
    // Either mode ends with Tsys computed from the rise: the typed 150 goes.
    {"Edit6WithSystemTemperatureGivenReplacesTheTypedOne",
     false,
     "1420",
     '.',
     {},
     kEdit6Enter,
     {{Slot::Edit2, "   34.9895"},
      {Slot::Edit4, " 4145.4937"},
      {Slot::Edit5, " 7087.6081"},
      {Slot::Label1, "TSYS =  7087.6081 K"},
      {Slot::Label6, " 4145.4937"},
      {Slot::Edit7, "0.2113"},
      {Slot::Label13, "1.643"},
      {Slot::Label12, "39.063"}}},
    {"Edit6WithRiseGiven",
     true,
     "1420",
     '.',
     {},
     kEdit6Enter,
     {{Slot::Edit2, "   34.9895"},
      {Slot::Edit4, " 4145.4937"},
      {Slot::Edit5, " 7087.6081"},
      {Slot::Label1, "TSYS =  7087.6081 K"},
      {Slot::Label6, " 4145.4937"},
      {Slot::Edit7, "0.2113"},
      {Slot::Label13, "1.643"},
      {Slot::Label12, "39.063"}}},
    // The area read back from its padded text is rounded to four decimals.
    {"Edit2ReadsBackThePaddedArea",
     false,
     "1420",
     '.',
     {},
     [](Actions& a) {
       a.Edit6KeyPress(kEnter);
       a.Edit2KeyPress(kEnter);
     },
     {{Slot::Edit2, "   34.9895"},
      {Slot::Edit4, " 4145.4951"},
      {Slot::Edit5, " 7087.6105"},
      {Slot::Label1, "TSYS =  7087.6105 K"},
      {Slot::Label6, " 4145.4951"},
      {Slot::Edit7, "0.2113"},
      {Slot::Label13, "1.643"},
      {Slot::Label12, "39.063"}}},
    // The lenient diameter stops at the comma (a 9 m area), the strict one
    // reads it (9.5 m beam figures).
    {"CommaDiameterGivesNineMetreAreaButNinePointFiveMetreBeam",
     false,
     "1420",
     ',',
     {{Slot::Edit6, "9,5"}},
     kDoubleClick,
     {{Slot::Edit2, "   34.9895"},
      {Slot::Edit4, " 4145.4937"},
      {Slot::Edit1, "   14.5694"},
      {Slot::Edit7, "0,2113"},
      {Slot::Label13, "1,557"},
      {Slot::Label12, "39,533"}}},
    {"BeamFiguresUseTheDecimalMark",
     false,
     "1420",
     ',',
     {},
     kBeamFigures,
     {{Slot::Edit7, "0,2113"}, {Slot::Label13, "1,643"}, {Slot::Label12, "39,063"}}},
};

TEST_F(ActionsTest, EndTextsFromTheStartState) {
  for (const EndTextsCase& c : kEndTextsCases) {
    SCOPED_TRACE(c.name);
    StartCase(c.riseGiven, c.frequencyText, c.mark, c.presets);

    MemoryFormFields expected;
    for (const auto& [slot, text] : c.presets) expected.SetText(slot, text);
    for (const auto& [slot, text] : c.changed) expected.SetText(slot, text);

    c.run(actions);
    for (Slot slot : kAllSlots) {
      EXPECT_EQ(fields.Text(slot), expected.Text(slot)) << SlotName(slot);
    }
  }
}

// The reads and writes of every action, nested ones included, in order.
struct TraceCase {
  const char* name;
  bool riseGiven;
  Step run;
  std::vector<Slot> writes;
  std::vector<Slot> reads;
};

TEST_F(ActionsTest, ReadsAndWritesInTheFixedOrder) {
  using enum Slot;
  const TraceCase cases[] = {
      {"Edit1KeyPress", false, kEdit1Enter, {Edit5, Label1, Label6, Edit4}, {Edit1}},
      {"Edit3KeyPress", false, kEdit3Enter, {Edit4, Edit5, Label1, Label6, Edit4}, {Edit3, Edit1}},
      {"Edit2KeyPress",
       false,
       kEdit2Enter,
       {Edit4, Edit5, Label1, Label6, Edit4, Edit4, Edit5, Label1, Label6, Edit4},
       {Edit2, Edit1, Edit3, Edit1}},
      {"Edit5KeyPress", false, kEdit5Enter, {Edit4, Edit1}, {Edit5, Edit3}},
      {"Edit6KeyPressRiseGiven",
       true,
       kEdit6Enter,
       {Edit2, Edit4, Edit5, Label1, Label6, Edit4, Edit4, Edit5, Label1, Label6, Edit4, Edit7,
        Label13, Label12},
       {Edit6, Edit1, Edit3, Edit1, Edit6, Edit6}},
      {"stringGrid1dbClickRiseGiven",
       true,
       kDoubleClick,
       {Edit2, Edit4, Edit5, Label1, Label6, Edit4, Edit4, Edit5, Label1, Label6, Edit4, Edit7,
        Label13, Label12},
       {Edit6, Edit1, Edit3, Edit1, Edit6, Edit6}},
      {"Edit6KeyPressSystemTemperatureGiven",
       false,
       kEdit6Enter,
       {Edit2, Edit4, Edit4, Edit5, Label1, Label6, Edit4, Edit7, Label13, Label12},
       {Edit6, Edit3, Edit1, Edit6, Edit6}},
      {"stringGrid1dbClickSystemTemperatureGiven",
       false,
       kDoubleClick,
       {Edit2, Edit4, Edit1, Edit7, Label13, Label12},
       {Edit6, Edit5, Edit3, Edit6, Edit6}},
      {"UpdateBeamFigures", false, kBeamFigures, {Edit7, Label13, Label12}, {Edit6, Edit6}},
  };
  for (const TraceCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartCase(c.riseGiven, "1420");

    c.run(actions);
    EXPECT_EQ(fields.WrittenSlots(), c.writes) << Describe(fields.WrittenSlots());
    EXPECT_EQ(fields.reads, c.reads) << Describe(fields.reads);
    // Only the diameter and double-click actions ask for the mode, once.
    const bool asksForMode = c.writes.front() == Edit2;
    EXPECT_EQ(fields.flagReads, asksForMode ? 1 : 0);
  }
}

// A fault ends the action and every caller at its step; whatever was
// written before stays.
struct FaultCase {
  const char* name;
  bool riseGiven;
  const char* frequencyText;
  char mark;
  std::vector<Write> presets;
  std::function<void(AntennaState&)> prepare;
  Step run;
  const std::type_info& type;
  const char* message;
  std::vector<Write> writes;
};

const char kInvalidOp[] = "Ung\xFCltige Gleitkommaoperation";
const char kZeroDivide[] = "Gleitkommadivision durch Null";
const char kOverflow[] =
    "Gleitkomma\xFC"
    "berlauf";

void AsStarted(AntennaState&) {}

const FaultCase kFaultCases[] = {
    // The frequency text stays empty until a table cell is picked.
    {"Edit6RightAfterStartEndsAtTheEmptyFrequency",
     false,
     "",
     '.',
     {},
     AsStarted,
     kEdit6Enter,
     typeid(EConvertError),
     "'' ist kein g\xFCltiger Gleitkommawert",
     {{Slot::Edit2, "   34.9895"},
      {Slot::Edit4, "    0.0000"},  // no flux held yet
      {Slot::Edit4, " 4145.4937"},
      {Slot::Edit5, " 7087.6081"},
      {Slot::Label1, "TSYS =  7087.6081 K"},
      {Slot::Label6, " 4145.4937"},
      {Slot::Edit4, " 4145.4937"}}},
    {"Edit1ZeroRise",
     false,
     "",
     '.',
     {{Slot::Edit1, "0"}},
     AsStarted,
     kEdit1Enter,
     typeid(EZeroDivide),
     kZeroDivide,
     {}},
    {"Edit1EmptyRise",
     false,
     "",
     '.',
     {{Slot::Edit1, ""}},
     AsStarted,
     kEdit1Enter,
     typeid(EZeroDivide),
     kZeroDivide,
     {}},
    {"Edit1ZeroRiseWithoutAntennaTemperature",
     false,
     "",
     '.',
     {{Slot::Edit1, "0"}},
     [](AntennaState& s) { s.antennaTemperature = 0; },
     kEdit1Enter,
     typeid(EInvalidOp),
     kInvalidOp,
     {}},
    {"Edit1RiseAbove4932Decibels",
     false,
     "",
     '.',
     {{Slot::Edit1, "5000"}},
     AsStarted,
     kEdit1Enter,
     typeid(EOverflow),
     kOverflow,
     {}},
    {"Edit5ZeroSystemTemperature",
     false,
     "",
     '.',
     {{Slot::Edit5, "0"}},
     AsStarted,
     kEdit5Enter,
     typeid(EZeroDivide),
     kZeroDivide,
     {{Slot::Edit4, " 1836.4130"}}},
    {"Edit6ZeroDiameterEndsAtTheBeamwidth",
     false,
     "1420",
     '.',
     {{Slot::Edit6, "0"}},
     AsStarted,
     kEdit6Enter,
     typeid(EZeroDivide),
     kZeroDivide,
     {{Slot::Edit2, "    0.0000"},
      {Slot::Edit4, "    0.0000"},
      {Slot::Edit4, "    0.0000"},
      {Slot::Edit5, "    0.0000"},
      {Slot::Label1, "TSYS =     0.0000 K"},
      {Slot::Label6, "    0.0000"},
      {Slot::Edit4, "    0.0000"},
      {Slot::Edit7, "0.2113"}}},
    {"Edit6LenientOverflowWritesNothing",
     false,
     "1420",
     '.',
     {{Slot::Edit6, "1e4933"}},
     AsStarted,
     kEdit6Enter,
     typeid(EOverflow),
     kOverflow,
     {}},
    {"Edit6AreaOverflowWritesNothing",
     false,
     "1420",
     '.',
     {{Slot::Edit6, "1.67e2465"}},
     AsStarted,
     kEdit6Enter,
     typeid(EOverflow),
     kOverflow,
     {}},
    // A fault of the nested Edit1KeyPress stops Edit3KeyPress and the beam
    // figures too. No flux is held yet, so the rise of 0 meets a TA of 0.
    {"Edit6RiseGivenStopsAtTheZeroRise",
     true,
     "1420",
     '.',
     {{Slot::Edit1, "0"}},
     AsStarted,
     kEdit6Enter,
     typeid(EInvalidOp),
     kInvalidOp,
     {{Slot::Edit2, "   34.9895"}, {Slot::Edit4, "    0.0000"}}},
    {"Edit6SystemTemperatureGivenStopsAtTheZeroRise",
     false,
     "1420",
     '.',
     {{Slot::Edit1, "0"}},
     AsStarted,
     kEdit6Enter,
     typeid(EZeroDivide),
     kZeroDivide,
     {{Slot::Edit2, "   34.9895"}, {Slot::Edit4, "    0.0000"}, {Slot::Edit4, " 4145.4937"}}},
    {"Edit2StopsInItsSecondNestedAction",
     false,
     "",
     '.',
     {{Slot::Edit2, "34.9895"}, {Slot::Edit3, "1e4933"}},
     [](AntennaState& s) { SetFlux(s, 327000); },
     kEdit2Enter,
     typeid(EOverflow),
     kOverflow,
     {{Slot::Edit4, " 4145.4951"},
      {Slot::Edit5, " 7087.6105"},
      {Slot::Label1, "TSYS =  7087.6105 K"},
      {Slot::Label6, " 4145.4951"},
      {Slot::Edit4, " 4145.4951"}}},
    {"DoubleClickTextThatNamesNoFrequency",
     false,
     "Quelle",
     '.',
     {},
     AsStarted,
     kDoubleClick,
     typeid(EConvertError),
     "'Quelle' ist kein g\xFCltiger Gleitkommawert",
     {{Slot::Edit2, "   34.9895"}, {Slot::Edit4, " 4145.4937"}, {Slot::Edit1, "   14.5694"}}},
    {"DoubleClickZeroSystemTemperature",
     false,
     "1420",
     '.',
     {{Slot::Edit5, "0"}},
     AsStarted,
     kDoubleClick,
     typeid(EZeroDivide),
     kZeroDivide,
     {{Slot::Edit2, "   34.9895"}, {Slot::Edit4, " 4145.4937"}}},
    {"BeamFiguresAtZeroMegahertz",
     false,
     "0",
     '.',
     {},
     AsStarted,
     kBeamFigures,
     typeid(EZeroDivide),
     kZeroDivide,
     {}},
    // With the comma as decimal mark a point diameter gives a 9.5 m area, and
    // the strict conversion of the beam figures rejects it.
    {"PointDiameterUnderCommaMarkEndsAtTheBeamwidth",
     false,
     "1420",
     ',',
     {{Slot::Edit6, "9.5"}},
     AsStarted,
     kDoubleClick,
     typeid(EConvertError),
     "'9.5' ist kein g\xFCltiger Gleitkommawert",
     {{Slot::Edit2, "   38.9852"},
      {Slot::Edit4, " 4618.8989"},
      {Slot::Edit1, "   15.0235"},
      {Slot::Edit7, "0,2113"}}},
};

TEST_F(ActionsTest, FaultKeepsTheWritesBeforeIt) {
  for (const FaultCase& c : kFaultCases) {
    SCOPED_TRACE(c.name);
    StartCase(c.riseGiven, c.frequencyText, c.mark, c.presets);
    c.prepare(state);

    try {
      c.run(actions);
      ADD_FAILURE() << "no fault";
    } catch (const Exception& e) {
      EXPECT_EQ(typeid(e), c.type) << typeid(e).name();
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(fields.writes, c.writes) << Describe(fields.writes);
  }
}

TEST_F(ActionsTest, FaultKeepsTheInputTextAndTheMembersOfEarlierSteps) {
  fields.Preset(Slot::Edit6, "1.67e2465");
  EXPECT_THROW(actions.Edit6KeyPress(kEnter), EOverflow);
  EXPECT_EQ(state.diameterInput, "1.67e2465");
  EXPECT_EQ(state.diameter, 1.67e2465L);
  EXPECT_EQ(state.effectiveArea, 15.5L);

  fields.Preset(Slot::Edit1, "0");
  EXPECT_THROW(actions.Edit1KeyPress(kEnter), EZeroDivide);
  EXPECT_EQ(state.signalRiseInput, "0");
  EXPECT_EQ(state.signalRise, 0);
  EXPECT_EQ(state.riseFactor, 0);
  EXPECT_EQ(state.systemTemperatureText, "");
}

TEST_F(ActionsTest, ProgramGoesOnFromTheStateAFaultLeft) {
  fields.Preset(Slot::Edit1, "0");
  EXPECT_THROW(actions.Edit1KeyPress(kEnter), EZeroDivide);
  fields.Preset(Slot::Edit1, "2");
  actions.Edit1KeyPress(kEnter);
  EXPECT_EQ(fields.Text(Slot::Edit5), "31397.4084");
}

TEST_F(ActionsTest, KeysOtherThanEnterDoNothing) {
  const Step keyActions[] = {
      [](Actions& a) { a.Edit1KeyPress('2'); },    [](Actions& a) { a.Edit2KeyPress('\n'); },
      [](Actions& a) { a.Edit3KeyPress('\x1B'); }, [](Actions& a) { a.Edit5KeyPress('\0'); },
      [](Actions& a) { a.Edit6KeyPress('\x8D'); },  // Enter with the top bit set
  };
  state.frequencyText = "1420";
  const AntennaState before = state;
  for (const Step& run : keyActions) {
    run(actions);
  }
  EXPECT_TRUE(fields.reads.empty()) << Describe(fields.reads);
  EXPECT_TRUE(fields.writes.empty()) << Describe(fields.writes);
  EXPECT_EQ(fields.flagReads, 0);
  EXPECT_EQ(state.signalRiseInput, "");
  EXPECT_EQ(state.areaInput, "");
  EXPECT_EQ(state.fluxInput, "");
  EXPECT_EQ(state.systemTemperatureInput, "");
  EXPECT_EQ(state.diameterInput, "");
  EXPECT_EQ(state.antennaTemperature, before.antennaTemperature);
  EXPECT_EQ(state.effectiveArea, before.effectiveArea);
  EXPECT_EQ(state.signalRise, 0);
  EXPECT_EQ(state.systemTemperature, 0);
}

// Every lenient conversion overwrites the error position; the last one wins.
TEST_F(ActionsTest, ConversionCodeHoldsTheLastLenientErrorPosition) {
  fields.Preset(Slot::Edit1, "2dB");
  actions.Edit1KeyPress(kEnter);
  EXPECT_EQ(state.conversionCode, 2);
  EXPECT_EQ(fields.Text(Slot::Edit5), "31397.4084");  // read as 2

  fields.Preset(Slot::Edit5, "150 K");
  actions.Edit5KeyPress(kEnter);  // Edit5 then Edit3 ("327000", whole)
  EXPECT_EQ(state.conversionCode, 0);
  EXPECT_EQ(state.systemTemperatureInput, "150 K");

  fields.Preset(Slot::Edit3, "");
  actions.Edit3KeyPress(kEnter);  // Edit3 then Edit1 ("   11.2199"...)
  EXPECT_EQ(state.conversionCode, 0);
  EXPECT_EQ(state.fluxInput, "");
}

}  // namespace
}  // namespace vantiro
