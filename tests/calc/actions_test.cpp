// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/actions.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "calc/cp1252.h"
#include "calc/exceptions.h"
#include "calc/number_text.h"

namespace vantiro {
namespace {

using namespace vantiro::literals;

using Write = std::pair<Slot, std::string>;

// The window's fields in memory, with a log of every read and write.
class RecordingFormFields : public MemoryFormFields {
 public:
  // Logs the slot before handing on, so a read shows up even if its text then fails to convert. A
  // slot read twice gives two entries.
  std::string Text(Slot slot) const override {
    reads.push_back(slot);
    return MemoryFormFields::Text(slot);
  }
  // Logs a write even when the text equals what the slot already holds, because the tests compare
  // repeated writes too.
  void SetText(Slot slot, const std::string& text) override {
    writes.emplace_back(slot, text);
    MemoryFormFields::SetText(slot, text);
  }
  // Counted as well as answered, since the tests check how often an action asks for the mode.
  bool RadioButton2Checked() const override {
    ++flagReads;
    return MemoryFormFields::RadioButton2Checked();
  }
  // Sets a start text without logging it.
  void Preset(Slot slot, const std::string& text) { MemoryFormFields::SetText(slot, text); }

  // Drops the texts but keeps order and repeats, to compare with the slot lists of TraceCase.
  std::vector<Slot> WrittenSlots() const {
    std::vector<Slot> slots;
    for (const Write& w : writes) slots.push_back(w.first);
    return slots;
  }

  // Mutable because Text is const in the base class and still has to log; the same goes for
  // flagReads.
  mutable std::vector<Slot> reads;
  std::vector<Write> writes;
  mutable int flagReads = 0;
};

// The order matters: the test of the start texts walks this array and its own table by the same
// index, so a slot added here needs its row at the same place there. The end-text tests compare
// just the slots listed here.
constexpr std::array kAllSlots = {Slot::Edit1,  Slot::Edit2,   Slot::Edit3,  Slot::Edit4,
                                  Slot::Edit5,  Slot::Edit6,   Slot::Edit7,  Slot::Label1,
                                  Slot::Label6, Slot::Label12, Slot::Label13};

// Turns slots into names for failure messages, where bare enum values would tell little.
std::string Describe(const std::vector<Slot>& slots) {
  std::string text;
  for (Slot s : slots) text += std::string(SlotName(s)) + " ";
  return text;
}

// The brackets make padding visible: the area of the 9 m dish shows as Edit2=[   34.9895].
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
    // Comparing the names too reveals a row that is out of step with kAllSlots, which would
    // otherwise look like a wrong start text.
    EXPECT_EQ(SlotName(kAllSlots[i]), expected[i].first);
    EXPECT_EQ(fields.Text(kAllSlots[i]), expected[i].second) << expected[i].first;
  }
  EXPECT_FALSE(fields.RadioButton2Checked());
}

using Writes = std::vector<Write>;

// Joins expectation pieces in order.
Writes operator+(Writes first, const Writes& then) {
  // `first` is a copy, so shared constants such as kArea9m stay as they are and several pieces can
  // be chained. The order of the pieces counts, because the fault tests compare the result as the
  // order of writing. A bare braced list can't be an operand, hence the Writes{...} in the cases.
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// --- Given: the program right after start-up, and what a case changes ------------

void AsStarted(AntennaState&) {}

// The start AntennaState and the window's start texts with RadioButton2 not
// checked, no frequency picked and the point as decimal mark; a case sets
// what differs.
struct Given {
  // False means that the system temperature is the given value. It matters to Edit6KeyPress and
  // stringGrid1dbClick, the actions that ask for it.
  bool riseGiven = false;  // RadioButton2
  // Goes into AntennaState, not into a slot. With an empty text the beam figures end in a
  // conversion fault, so cases that should get through them set a frequency.
  const char* frequencyText = "";
  char decimalMark = '.';
  // Preset in this order and without logging, so they don't count as writes of the action.
  Writes texts = {};  // slot texts before the action
  // Runs as the last step of Start and can therefore override the start state. The default is a
  // real function that does nothing, since calling an empty std::function throws.
  std::function<void(AntennaState&)> state = AsStarted;
};

// --- When: the action ------------------------------------------------------------

using Step = std::function<void(Actions&)>;

// Steps are held as functions so that a table row can carry one key press or, as in
// Edit2ReadsBackThePaddedArea, a sequence of them.
const Step kEdit1Enter = [](Actions& a) { a.Edit1KeyPress(kEnter); };
const Step kEdit2Enter = [](Actions& a) { a.Edit2KeyPress(kEnter); };
const Step kEdit3Enter = [](Actions& a) { a.Edit3KeyPress(kEnter); };
const Step kEdit5Enter = [](Actions& a) { a.Edit5KeyPress(kEnter); };
const Step kEdit6Enter = [](Actions& a) { a.Edit6KeyPress(kEnter); };
const Step kDoubleClick = [](Actions& a) { a.stringGrid1dbClick(); };
const Step kBeamFigures = [](Actions& a) { a.UpdateBeamFigures(); };

// --- Then: named pieces of what the actions write ----------------------------------

// The area of the 9 m dish.
const Writes kArea9m = {{Slot::Edit2, "   34.9895"}};
// TA of the start flux 327000 Jy on it.
const Writes kTa9m = {{Slot::Edit4, " 4145.4937"}};
// Edit1KeyPress with the start rise of 2 dB on that TA: Tsys and its label.
const Writes kTsysFromTheRiseOf2dB = {{Slot::Edit5, " 7087.6081"},
                                      {Slot::Label1, "TSYS =  7087.6081 K"},
                                      {Slot::Label6, " 4145.4937"},
                                      {Slot::Edit4, " 4145.4937"}};
// The rise from the start Tsys of 150 K on that TA.
const Writes kRiseFromTsys150K = {{Slot::Edit1, "   14.5694"}};
// Wavelength, beamwidth and gain of the 9 m dish at 1420 MHz, with either mark.
const Writes k1420MHzBeamFigures = {
    {Slot::Edit7, "0.2113"}, {Slot::Label13, "1.643"}, {Slot::Label12, "39.063"}};
// These three texts follow the decimal mark, while the padded numbers of Edit1, Edit2 and Edit4
// keep the point under a comma too, as the case with the diameter "9,5" shows.
const Writes k1420MHzBeamFiguresWithComma = {
    {Slot::Edit7, "0,2113"}, {Slot::Label13, "1,643"}, {Slot::Label12, "39,063"}};

// The program right after start-up, then a case's Given.
class ActionsTest : public ::testing::Test {
 protected:
  // Covers the tests that don't call Start; there the fields hold their start texts by
  // construction.
  void SetUp() override { InitAntennaState(state); }

  // Starts afresh from the start state and texts with an empty log, then
  // applies `given` (its texts go unlogged).
  void Start(const Given& given) {
    // Repeated here although SetUp has done it, because ReadsAndWritesInTheFixedOrder runs its
    // cases in a loop on one fixture.
    InitAntennaState(state);
    // Assigns to the same object: `actions` was built on these members and goes on using them, so
    // a reset has to happen in place.
    fields = RecordingFormFields();
    state.frequencyText = given.frequencyText;
    fields.SetRadioButton2Checked(given.riseGiven);
    // Changed after `actions` was built and still effective, since the actions use this member
    // when they run.
    format = {given.decimalMark};
    for (const auto& [slot, text] : given.texts) fields.Preset(slot, text);
    given.state(state);
  }

  AntennaState state;
  RecordingFormFields fields;
  NumberFormat format;
  // Declared last because members are initialised in the order of their declaration, and this one
  // is built from the three above.
  Actions actions{state, fields, format};
};

// Fits any case struct with a `name`. GoogleTest wants these names unique within a suite and made
// of letters, digits and underscores.
template <class Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// --- What every slot holds after one action ------------------------------------------

// Slots not in `then` keep their texts of Given.
struct EndTextsCase {
  const char* name;
  Given given;
  Step when;
  // Only the last text of a slot counts here; texts overwritten on the way are left to the fault
  // tests, and the order of writing to the trace test as well.
  Writes then;
};

// Cases print as their names (--gtest_list_tests, failures).
void PrintTo(const EndTextsCase& c, std::ostream* out) { *out << c.name; }

// Uses WithParamInterface because TestWithParam would bring in ::testing::Test a second time next
// to ActionsTest.
class ActionsEndTexts : public ActionsTest, public ::testing::WithParamInterface<EndTextsCase> {};

TEST_P(ActionsEndTexts, FromTheStartState) {
  const EndTextsCase& c = GetParam();
  Start(c.given);
  // Begins with the same start texts as the fields under test, so a slot that neither list names
  // is expected unchanged.
  MemoryFormFields expected;
  // The given texts go in first, so that a result replaces the input of the same slot.
  for (const auto& [slot, text] : c.given.texts + c.then) expected.SetText(slot, text);

  c.when(actions);
  // Walking the whole list also catches a write to a slot the case does not mention.
  for (Slot slot : kAllSlots) {
    EXPECT_EQ(fields.Text(slot), expected.Text(slot)) << SlotName(slot);
  }
}

// Edit1: a rise of 2 dB is a factor of 10^0.2, and the held antenna temperature divided by that
// factor less one gives Tsys: 18364.1304 / 0.584893 = 31397.4. Edit3 first computes the antenna
// temperature anew from 327000 Jy and the start area of 15.5; 1836.4130 is a tenth of the one held
// at start, and Tsys shrinks alike to 3139.7408. Edit5 goes the other way: 10 * log10(1 +
// 1836.4130 / 150) = 11.2199.
INSTANTIATE_TEST_SUITE_P(
    Actions, ActionsEndTexts,
    ::testing::Values(
        EndTextsCase{.name = "Edit1FirstShowsTheStartAntennaTemperature",
                     .given = {},
                     .when = kEdit1Enter,
                     .then = {{Slot::Edit5, "31397.4084"},
                              {Slot::Label1, "TSYS = 31397.4084 K"},
                              {Slot::Label6, "18364.1304"},
                              {Slot::Edit4, "18364.1304"}}},
        EndTextsCase{.name = "Edit3FirstUsesTheStartArea",
                     .given = {},
                     .when = kEdit3Enter,
                     .then = {{Slot::Edit4, " 1836.4130"},
                              {Slot::Edit5, " 3139.7408"},
                              {Slot::Label1, "TSYS =  3139.7408 K"},
                              {Slot::Label6, " 1836.4130"}}},
        EndTextsCase{.name = "Edit5FirstUsesTheStartArea",
                     .given = {},
                     .when = kEdit5Enter,
                     .then = {{Slot::Edit4, " 1836.4130"}, {Slot::Edit1, "   11.2199"}}},
        EndTextsCase{.name = "DoubleClickWithSystemTemperatureGiven",
                     .given = {.frequencyText = "1420"},
                     .when = kDoubleClick,
                     .then = kArea9m + kTa9m + kRiseFromTsys150K + k1420MHzBeamFigures},
        EndTextsCase{.name = "DoubleClickWithRiseGiven",
                     .given = {.riseGiven = true, .frequencyText = "1420"},
                     .when = kDoubleClick,
                     .then = kArea9m + kTsysFromTheRiseOf2dB + k1420MHzBeamFigures},
        // Either mode ends with Tsys computed from the rise: the typed 150 goes.
        EndTextsCase{.name = "Edit6WithSystemTemperatureGivenReplacesTheTypedOne",
                     .given = {.frequencyText = "1420"},
                     .when = kEdit6Enter,
                     .then = kArea9m + kTsysFromTheRiseOf2dB + k1420MHzBeamFigures},
        EndTextsCase{.name = "Edit6WithRiseGiven",
                     .given = {.riseGiven = true, .frequencyText = "1420"},
                     .when = kEdit6Enter,
                     .then = kArea9m + kTsysFromTheRiseOf2dB + k1420MHzBeamFigures},
        // The area read back from its padded text is rounded to four decimals.
        EndTextsCase{.name = "Edit2ReadsBackThePaddedArea",
                     .given = {.frequencyText = "1420"},
                     .when =
                         [](Actions& a) {
                           // The first step leaves the padded area in Edit2, and the second reads
                           // it back as 34.9895, which moves the antenna temperature from
                           // 4145.4937 to 4145.4951. Edit2KeyPress writes no beam figures, so
                           // those of the first step remain.
                           a.Edit6KeyPress(kEnter);
                           a.Edit2KeyPress(kEnter);
                         },
                     .then = kArea9m +
                             Writes{{Slot::Edit4, " 4145.4951"},
                                    {Slot::Edit5, " 7087.6105"},
                                    {Slot::Label1, "TSYS =  7087.6105 K"},
                                    {Slot::Label6, " 4145.4951"}} +
                             k1420MHzBeamFigures},
        // The lenient diameter stops at the comma (a 9 m area), the strict one
        // reads it (9.5 m beam figures).
        EndTextsCase{
            .name = "CommaDiameterGivesNineMetreAreaButNinePointFiveMetreBeam",
            .given = {.frequencyText = "1420", .decimalMark = ',', .texts = {{Slot::Edit6, "9,5"}}},
            .when = kDoubleClick,
            .then = kArea9m + kTa9m + kRiseFromTsys150K +
                    Writes{{Slot::Edit7, "0,2113"},
                           {Slot::Label13, "1,557"},
                           {Slot::Label12, "39,533"}}},
        EndTextsCase{.name = "BeamFiguresUseTheDecimalMark",
                     .given = {.frequencyText = "1420", .decimalMark = ','},
                     .when = kBeamFigures,
                     .then = k1420MHzBeamFiguresWithComma}),
    NameOf<EndTextsCase>);

// --- The reads and writes of every action, nested ones included, in order ------------

struct TraceCase {
  const char* name;
  bool riseGiven;
  Step when;
  // Writes and reads are two separate lists, so the test fixes the order within each but not how
  // the two interleave.
  std::vector<Slot> writes;
  std::vector<Slot> reads;
};

// Edit6KeyPress and stringGrid1dbClick both begin with the area in Edit2 and end with the beam
// figures. With the rise given, both go through the same writes as Edit2KeyPress in between,
// without reading Edit2. With the system temperature given they part: Edit6KeyPress leaves out the
// first Edit1KeyPress but still runs Edit3KeyPress, while the double click runs Edit5KeyPress and
// so keeps the typed temperature.
TEST_F(ActionsTest, ReadsAndWritesInTheFixedOrder) {
  using enum Slot;
  // The longer lists are made of the shorter ones. Edit3KeyPress writes Edit4 and then runs
  // Edit1KeyPress. Edit2KeyPress writes Edit4, runs Edit1KeyPress and then Edit3KeyPress, which
  // runs Edit1KeyPress once more: 1 + 4 + 5 = 10 writes. A change to Edit1KeyPress therefore shows
  // in several rows.
  const TraceCase cases[] = {
      {.name = "Edit1KeyPress",
       .riseGiven = false,
       .when = kEdit1Enter,
       .writes = {Edit5, Label1, Label6, Edit4},
       .reads = {Edit1}},
      {.name = "Edit3KeyPress",
       .riseGiven = false,
       .when = kEdit3Enter,
       .writes = {Edit4, Edit5, Label1, Label6, Edit4},
       .reads = {Edit3, Edit1}},
      {.name = "Edit2KeyPress",
       .riseGiven = false,
       .when = kEdit2Enter,
       .writes = {Edit4, Edit5, Label1, Label6, Edit4, Edit4, Edit5, Label1, Label6, Edit4},
       .reads = {Edit2, Edit1, Edit3, Edit1}},
      {.name = "Edit5KeyPress",
       .riseGiven = false,
       .when = kEdit5Enter,
       .writes = {Edit4, Edit1},
       .reads = {Edit5, Edit3}},
      {.name = "Edit6KeyPressRiseGiven",
       .riseGiven = true,
       .when = kEdit6Enter,
       .writes = {Edit2, Edit4, Edit5, Label1, Label6, Edit4, Edit4, Edit5, Label1, Label6, Edit4,
                  Edit7, Label13, Label12},
       .reads = {Edit6, Edit1, Edit3, Edit1, Edit6, Edit6}},
      {.name = "stringGrid1dbClickRiseGiven",
       .riseGiven = true,
       .when = kDoubleClick,
       .writes = {Edit2, Edit4, Edit5, Label1, Label6, Edit4, Edit4, Edit5, Label1, Label6, Edit4,
                  Edit7, Label13, Label12},
       .reads = {Edit6, Edit1, Edit3, Edit1, Edit6, Edit6}},
      {.name = "Edit6KeyPressSystemTemperatureGiven",
       .riseGiven = false,
       .when = kEdit6Enter,
       .writes = {Edit2, Edit4, Edit4, Edit5, Label1, Label6, Edit4, Edit7, Label13, Label12},
       .reads = {Edit6, Edit3, Edit1, Edit6, Edit6}},
      {.name = "stringGrid1dbClickSystemTemperatureGiven",
       .riseGiven = false,
       .when = kDoubleClick,
       .writes = {Edit2, Edit4, Edit1, Edit7, Label13, Label12},
       .reads = {Edit6, Edit5, Edit3, Edit6, Edit6}},
      {.name = "UpdateBeamFigures",
       .riseGiven = false,
       .when = kBeamFigures,
       .writes = {Edit7, Label13, Label12},
       .reads = {Edit6, Edit6}},
  };
  for (const TraceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The frequency lets the beam figures run to their end. Start also empties the log, or a case
    // would see the entries of those before it.
    Start({.riseGiven = c.riseGiven, .frequencyText = "1420"});

    c.when(actions);
    EXPECT_EQ(fields.WrittenSlots(), c.writes) << Describe(fields.WrittenSlots());
    EXPECT_EQ(fields.reads, c.reads) << Describe(fields.reads);
    // Only the diameter and double-click actions ask for the mode, once.
    const bool asksForMode = c.writes.front() == Edit2;
    // These actions are the ones whose first write is the area in Edit2, so the case needs no
    // field of its own for this.
    EXPECT_EQ(fields.flagReads, asksForMode ? 1 : 0);
  }
}

// --- A fault ends the action and every caller at its step; what was written stays ---

// The fault an action ends with.
struct Fault {
  // A reference because std::type_info can't be copied; the objects that typeid refers to live
  // until the program ends.
  const std::type_info& type;
  std::string message;
};
// (Each text is a string_view first: clang 14 crashes on a global string
// made from such a literal directly.)
constexpr std::string_view kInvalidOpText = "Ungültige Gleitkommaoperation"_cp1252;
constexpr std::string_view kOverflowText = "Gleitkommaüberlauf"_cp1252;
const Fault kInvalidOp = {typeid(EInvalidOp), std::string(kInvalidOpText)};
const Fault kZeroDivide = {typeid(EZeroDivide), "Gleitkommadivision durch Null"};
const Fault kOverflow = {typeid(EOverflow), std::string(kOverflowText)};
// Takes the message from EConvertError itself, so the cases fix which text was rejected without
// repeating the wording.
Fault NotAFloat(const std::string& text) {
  return {typeid(EConvertError), EConvertError::NotAFloat(text).Message()};
}

struct FaultCase {
  const char* name;
  Given given;
  Step when;
  Fault fault;
  Writes writes;  // all writes before the fault, in order
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class ActionsFault : public ActionsTest, public ::testing::WithParamInterface<FaultCase> {};

// Runs a step that has to throw, then checks the exception's type, its message and the log of
// writes. ADD_FAILURE does not end the test, so the log is compared even if nothing was thrown.
TEST_P(ActionsFault, KeepsTheWritesBeforeIt) {
  const FaultCase& c = GetParam();
  Start(c.given);
  try {
    c.when(actions);
    ADD_FAILURE() << "no fault";
  } catch (const Exception& e) {
    // typeid looks through the reference to the type actually thrown, so an exception derived from
    // the expected one does not pass for it.
    EXPECT_EQ(typeid(e), c.fault.type) << typeid(e).name();
    EXPECT_EQ(e.Message(), c.fault.message);
  }
  // Unlike the end texts this compares each write with its text, so repeats count, such as Edit4
  // being written several times.
  EXPECT_EQ(fields.writes, c.writes) << Describe(fields.writes);
}

// A rise of 0 dB makes the divisor 10^0 - 1 = 0: a nonzero antenna temperature over it is a
// division by zero, 0 / 0 an invalid operation. In Edit6KeyPress the mode decides which one comes:
// with the rise given, Edit1KeyPress runs before the flux is read; otherwise Edit3KeyPress has
// already computed 4145.4937. A zero diameter passes through area and temperatures as zeros and
// faults where the beamwidth divides by it, after the wavelength 300 / 1420 = 0.2113 is written.
INSTANTIATE_TEST_SUITE_P(
    Actions, ActionsFault,
    ::testing::Values(
        // The frequency text stays empty until a table cell is picked.
        FaultCase{.name = "Edit6RightAfterStartEndsAtTheEmptyFrequency",
                  .given = {},
                  .when = kEdit6Enter,
                  .fault = NotAFloat(""),
                  .writes = kArea9m + Writes{{Slot::Edit4, "    0.0000"}} +  // no flux held yet
                            kTa9m + kTsysFromTheRiseOf2dB},
        FaultCase{.name = "Edit1ZeroRise",
                  .given = {.texts = {{Slot::Edit1, "0"}}},
                  .when = kEdit1Enter,
                  .fault = kZeroDivide,
                  .writes = {}},
        FaultCase{.name = "Edit1EmptyRise",
                  .given = {.texts = {{Slot::Edit1, ""}}},
                  .when = kEdit1Enter,
                  .fault = kZeroDivide,
                  .writes = {}},
        FaultCase{.name = "Edit1ZeroRiseWithoutAntennaTemperature",
                  .given = {.texts = {{Slot::Edit1, "0"}},
                            .state = [](AntennaState& s) { s.antennaTemperature = 0; }},
                  .when = kEdit1Enter,
                  .fault = kInvalidOp,
                  .writes = {}},
        FaultCase{.name = "Edit1RiseAbove4932Decibels",
                  .given = {.texts = {{Slot::Edit1, "5000"}}},
                  .when = kEdit1Enter,
                  .fault = kOverflow,
                  .writes = {}},
        FaultCase{.name = "Edit5ZeroSystemTemperature",
                  .given = {.texts = {{Slot::Edit5, "0"}}},
                  .when = kEdit5Enter,
                  .fault = kZeroDivide,
                  .writes = {{Slot::Edit4, " 1836.4130"}}},
        FaultCase{.name = "Edit6ZeroDiameterEndsAtTheBeamwidth",
                  .given = {.frequencyText = "1420", .texts = {{Slot::Edit6, "0"}}},
                  .when = kEdit6Enter,
                  .fault = kZeroDivide,
                  .writes = {{Slot::Edit2, "    0.0000"},
                             {Slot::Edit4, "    0.0000"},
                             {Slot::Edit4, "    0.0000"},
                             {Slot::Edit5, "    0.0000"},
                             {Slot::Label1, "TSYS =     0.0000 K"},
                             {Slot::Label6, "    0.0000"},
                             {Slot::Edit4, "    0.0000"},
                             {Slot::Edit7, "0.2113"}}},
        FaultCase{.name = "Edit6LenientOverflowWritesNothing",
                  .given = {.frequencyText = "1420", .texts = {{Slot::Edit6, "1e4933"}}},
                  .when = kEdit6Enter,
                  .fault = kOverflow,
                  .writes = {}},
        FaultCase{.name = "Edit6AreaOverflowWritesNothing",
                  .given = {.frequencyText = "1420", .texts = {{Slot::Edit6, "1.67e2465"}}},
                  .when = kEdit6Enter,
                  .fault = kOverflow,
                  .writes = {}},
        // A fault of the nested Edit1KeyPress stops Edit3KeyPress and the beam
        // figures too. No flux is held yet, so the rise of 0 meets a TA of 0.
        FaultCase{
            .name = "Edit6RiseGivenStopsAtTheZeroRise",
            .given = {.riseGiven = true, .frequencyText = "1420", .texts = {{Slot::Edit1, "0"}}},
            .when = kEdit6Enter,
            .fault = kInvalidOp,
            .writes = kArea9m + Writes{{Slot::Edit4, "    0.0000"}}},
        FaultCase{.name = "Edit6SystemTemperatureGivenStopsAtTheZeroRise",
                  .given = {.frequencyText = "1420", .texts = {{Slot::Edit1, "0"}}},
                  .when = kEdit6Enter,
                  .fault = kZeroDivide,
                  .writes = kArea9m + Writes{{Slot::Edit4, "    0.0000"}} + kTa9m},
        FaultCase{.name = "Edit2StopsInItsSecondNestedAction",
                  .given = {.texts = {{Slot::Edit2, "34.9895"}, {Slot::Edit3, "1e4933"}},
                            .state = [](AntennaState& s) { SetFlux(s, 327000); }},
                  .when = kEdit2Enter,
                  .fault = kOverflow,
                  .writes = {{Slot::Edit4, " 4145.4951"},
                             {Slot::Edit5, " 7087.6105"},
                             {Slot::Label1, "TSYS =  7087.6105 K"},
                             {Slot::Label6, " 4145.4951"},
                             {Slot::Edit4, " 4145.4951"}}},
        FaultCase{.name = "DoubleClickTextThatNamesNoFrequency",
                  .given = {.frequencyText = "Quelle"},
                  .when = kDoubleClick,
                  .fault = NotAFloat("Quelle"),
                  .writes = kArea9m + kTa9m + kRiseFromTsys150K},
        FaultCase{.name = "DoubleClickZeroSystemTemperature",
                  .given = {.frequencyText = "1420", .texts = {{Slot::Edit5, "0"}}},
                  .when = kDoubleClick,
                  .fault = kZeroDivide,
                  .writes = kArea9m + kTa9m},
        FaultCase{.name = "BeamFiguresAtZeroMegahertz",
                  .given = {.frequencyText = "0"},
                  .when = kBeamFigures,
                  .fault = kZeroDivide,
                  .writes = {}},
        // With the comma as decimal mark a point diameter gives a 9.5 m area,
        // and the strict conversion of the beam figures rejects it.
        FaultCase{
            .name = "PointDiameterUnderCommaMarkEndsAtTheBeamwidth",
            .given = {.frequencyText = "1420", .decimalMark = ',', .texts = {{Slot::Edit6, "9.5"}}},
            .when = kDoubleClick,
            .fault = NotAFloat("9.5"),
            .writes = {{Slot::Edit2, "   38.9852"},
                       {Slot::Edit4, " 4618.8989"},
                       {Slot::Edit1, "   15.0235"},
                       {Slot::Edit7, "0,2113"}}}),
    NameOf<FaultCase>);

// Input text and converted value are stored before the step that faults, its result is not.
// 1.67e2465 still converts, but computing the area from it overflows, so effectiveArea keeps its
// start value of 15.5.
TEST_F(ActionsTest, FaultKeepsTheInputTextAndTheMembersOfEarlierSteps) {
  fields.Preset(Slot::Edit6, "1.67e2465");
  EXPECT_THROW(actions.Edit6KeyPress(kEnter), EOverflow);
  EXPECT_EQ(state.diameterInput, "1.67e2465");
  EXPECT_EQ(state.diameter, 1.67e2465_x);
  EXPECT_EQ(state.effectiveArea, 15.5_x);

  // Goes on from what the first fault left. The antenna temperature is still the nonzero one of
  // the start, so the rise of 0 ends in a division by zero, before systemTemperatureText is set.
  fields.Preset(Slot::Edit1, "0");
  EXPECT_THROW(actions.Edit1KeyPress(kEnter), EZeroDivide);
  EXPECT_EQ(state.signalRiseInput, "0");
  EXPECT_EQ(state.signalRise, 0);
  EXPECT_EQ(state.riseFactor, 0);
  EXPECT_EQ(state.systemTemperatureText, "");
}

// 31397.4084 is also what a first Enter in Edit1 gives right after start-up, so the failed try has
// not changed the antenna temperature that the calculation starts from.
TEST_F(ActionsTest, ProgramGoesOnFromTheStateAFaultLeft) {
  fields.Preset(Slot::Edit1, "0");
  EXPECT_THROW(actions.Edit1KeyPress(kEnter), EZeroDivide);
  fields.Preset(Slot::Edit1, "2");
  actions.Edit1KeyPress(kEnter);
  EXPECT_EQ(fields.Text(Slot::Edit5), "31397.4084");
}

// The line feed must not pass for Enter, and '\x8D' would match if the comparison lost the top
// bit: 0x8D & 0x7F = 0x0D.
TEST_F(ActionsTest, KeysOtherThanEnterDoNothing) {
  const Step keyActions[] = {
      [](Actions& a) { a.Edit1KeyPress('2'); },    [](Actions& a) { a.Edit2KeyPress('\n'); },
      [](Actions& a) { a.Edit3KeyPress('\x1B'); }, [](Actions& a) { a.Edit5KeyPress('\0'); },
      [](Actions& a) { a.Edit6KeyPress('\x8D'); },  // Enter with the top bit set
  };
  // With a frequency set, a key wrongly taken by Edit6KeyPress would run to its end and show in
  // the checks below, not stop at the empty frequency.
  state.frequencyText = "1420";
  // A copy is needed because antenna temperature and area are not zero at the start; the other
  // members are checked against their empty or zero start values.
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
  // The position counts from 1: the 'd' is the second character. The digits before it are still
  // used as the number.
  fields.Preset(Slot::Edit1, "2dB");
  actions.Edit1KeyPress(kEnter);
  EXPECT_EQ(state.conversionCode, 2);
  EXPECT_EQ(fields.Text(Slot::Edit5), "31397.4084");  // read as 2

  // Edit5 does not convert whole, but the code it leaves is overwritten when Edit3 is converted
  // next. The input text is kept as typed, unit included.
  fields.Preset(Slot::Edit5, "150 K");
  actions.Edit5KeyPress(kEnter);  // Edit5 then Edit3 ("327000", whole)
  EXPECT_EQ(state.conversionCode, 0);
  EXPECT_EQ(state.systemTemperatureInput, "150 K");

  // Edit1 now holds the padded rise that the step before wrote; its leading blanks are no error.
  // It is converted after the empty Edit3 and so decides the code.
  fields.Preset(Slot::Edit3, "");
  actions.Edit3KeyPress(kEnter);  // Edit3 then Edit1 ("   11.2199"...)
  EXPECT_EQ(state.conversionCode, 0);
  EXPECT_EQ(state.fluxInput, "");
}

}  // namespace
}  // namespace vantiro
