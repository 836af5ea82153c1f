// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's two windows as designed, for every view to make its controls
// from: places and sizes in pixels at 96 pixels per inch (a view scales them
// to its screen), positions of controls relative to their container's client
// area, texts in Windows-1252, fonts by face and character height, hints and
// the tab order. Which font a face becomes, colours and the look of frames
// are the view's.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/pixel_rect.h"
#include "calc/cp1252.h"
#include "calc/form_fields.h"

namespace vantiro::design {

using Rect = PixelRect;

// A face and its character height in pixels (cell height less internal
// leading).
struct Font {
  const char* face;
  int pixelHeight;
  bool bold;
  bool underline;
};

inline constexpr Font kSystemFont = {"System", 13, false, false};
inline constexpr Font kSmallBoldFont = {"MS Sans Serif", 11, true, false};
// The text in Form1's edit fields: a narrow face of kSystemFont's height, so
// that every result an action writes shows whole in a field's width (the
// window's own face would cut the last digit of " 4145.4937"). The Windows
// program carries the face in its file, the Qt program takes it from the
// system; labels, menu and dialog keep their faces.
inline constexpr Font kFieldFont = {"Roboto Condensed", 13, false, false};

// ---- Form1 ----------------------------------------------------------------

inline constexpr char kMainCaption[] = "TSYS  by Orvel";
// The outer rectangle at start on the screen: frame, caption bar and menu bar
// included. Every control uses kSystemFont, but the edit fields' text is in
// kFieldFont; the background is the button face.
inline constexpr Rect kMainWindow = {234, 135, 737, 331};

// The single-line edit fields, top to bottom; each holds the text of its
// slot (SlotStartText at start).
struct EditField {
  Slot slot;
  int top;
  bool readOnly;
  int typingLimit;        // characters the user may type; 0: no limit
  std::string_view hint;  // shown when the pointer rests on the field; empty: none
};
inline constexpr int kEditLeft = 168;
inline constexpr int kEditWidth = 73;
inline constexpr int kEditHeight = 24;
inline constexpr EditField kEditFields[] = {
    {Slot::Edit6, 8, false, 0, "in Meter"},
    {Slot::Edit2, 32, true, 0, "Fläche = 55% von PI* r²"_cp1252},
    {Slot::Edit3, 56, false, 0, "Fluß in Jansky *10 hoch -26 Watt/m²Hz"_cp1252},
    {Slot::Edit4, 80, true, 0, {}},
    {Slot::Edit1, 104, false, 10, {}},
    {Slot::Edit5, 128, false, 0, {}},
    {Slot::Edit7, 152, true, 0, {}},
};

// Labels are plain left-aligned text, sized to their text and this high.
inline constexpr int kLabelHeight = 16;

// The labels that name a field or a value label, just left of it.
struct NameLabel {
  const char* name;
  int left;
  int top;
  std::string_view caption;
  Slot names;
};
inline constexpr NameLabel kNameLabels[] = {
    {"Label7", 8, 16, "Antennendurchmesser", Slot::Edit6},
    {"Label3", 40, 40, "Antennenfläche m²"_cp1252, Slot::Edit2},
    {"Label4", 80, 64, "Fluß in  Jy"_cp1252, Slot::Edit3},
    {"Label5", 0, 88, "Antennentemperatur TA", Slot::Edit4},
    {"Label2", 24, 112, "Signalanstieg in dB", Slot::Edit1},
    {"Label8", 88, 136, "TSYS in K", Slot::Edit5},
    {"Label9", 64, 160, "QRG in Meter", Slot::Edit7},
    {"Label10", 64, 184, "Gewinn in dB", Slot::Label12},
    {"Label11", 8, 208, "Öffnungswinkel -3 dB "_cp1252, Slot::Label13},
};

// The labels that show a slot (SlotStartText at start). Label1 and Label6
// are never shown; the actions write into them all the same.
struct ValueLabel {
  Slot slot;
  int left;
  int top;
  bool visible;
};
inline constexpr ValueLabel kValueLabels[] = {
    {Slot::Label12, kEditLeft, 184, true},
    {Slot::Label13, kEditLeft, 208, true},
    {Slot::Label1, 344, 256, false},
    {Slot::Label6, 288, 256, false},
};

// Form1's controls that take the keyboard focus.
enum class Control {
  Edit6,
  Edit2,
  Edit3,
  Edit4,
  Edit1,
  Edit5,
  StringGrid1,
  RadioButton1,
  RadioButton2,
  Edit7,
};

// The control's name: "Edit6", "StringGrid1", "RadioButton2", ...
std::string_view ControlName(Control control);
// The slot of an edit field's control; nothing for the others.
std::optional<Slot> SlotOf(Control control);
// The control of an edit field's slot (Edit1 to Edit7).
Control ControlOf(Slot editField);

// Two caption-less radio buttons directly on the window: one group, in
// which checking one unchecks the other.
struct RadioButton {
  Control control;
  int top;
  bool checked;  // at start
  Slot beside;   // the field of the quantity it makes the given one
};
inline constexpr int kRadioLeft = 248;
inline constexpr int kRadioSize = 17;
inline constexpr RadioButton kRadioButtons[] = {
    {Control::RadioButton2, 112, false, Slot::Edit1},  // the signal rise is given
    {Control::RadioButton1, 136, true, Slot::Edit5},   // the system temperature is given
};

// Of a group of radio buttons only the checked one is reached with Tab (and
// Shift+Tab); with none checked, each of them is.
constexpr bool RadioButtonIsTabStop(bool checked, bool anyChecked) {
  return checked || !anyChecked;
}

// StringGrid1, outer rectangle; its cells are app/grid_geometry.h's.
inline constexpr Rect kStringGrid = {272, 8, 449, 241};
inline constexpr char kStringGridHint[] = "dbclick for calculate";

// MainMenu1: three commands in the bar itself, no sub-menus; '&' marks the
// underlined letter.
enum class MenuCommand { Quit1, N1, Info1 };
struct MenuItem {
  const char* name;
  const char* caption;
  MenuCommand command;
};
inline constexpr MenuItem kMenuItems[] = {
    {"Quit1", "&Quit", MenuCommand::Quit1},
    {"N1", "&Strahlenfluss", MenuCommand::N1},
    {"Info1", "&Info", MenuCommand::Info1},
};

// The tab order of Form1's controls; of the radio buttons only the checked
// one is reached with the Tab key (RadioButtonIsTabStop), and Tab never
// leaves StringGrid1.
inline constexpr std::array<Control, 10> kTabOrder = {
    Control::Edit6,        Control::Edit2, Control::Edit3,       Control::Edit4,
    Control::Edit1,        Control::Edit5, Control::StringGrid1, Control::RadioButton1,
    Control::RadioButton2, Control::Edit7};

// What screen readers call the controls (Windows-1252), from the texts on
// screen with the blanks that only space them left out: a field is named by
// the label that names it, a radio button by that label and " vorgegeben"
// (the quantity it makes the given one), the table by the menu command that
// shows and hides it.
//   AccessibleName(Edit3) -> "Fluß in Jy"    AccessibleName(RadioButton2)
//   -> "Signalanstieg in dB vorgegeben"      AccessibleName(StringGrid1) -> "Strahlenfluss"
std::string AccessibleName(Control control);
// A value label (Label12, Label13) is described by the label that names it:
//   AccessibleDescription(Label13) -> "Öffnungswinkel -3 dB"
std::string AccessibleDescription(Slot valueLabel);

// ---- AboutBox2 ------------------------------------------------------------

inline constexpr char kInfoCaption[] = "Infos";
// A fixed dialog frame; its font is kSystemFont, its background the button
// face.
inline constexpr int kInfoClientWidth = 388;
inline constexpr int kInfoClientHeight = 258;

// Panel1: a 1-pixel sunken outer bevel around a 1-pixel raised inner one, no
// tab stop; it holds the photograph and the labels.
inline constexpr Rect kPanel1 = {8, 8, 369, 209};
// The photograph, stretched to fill the box exactly (in Panel1).
inline constexpr Rect kProgramIcon = {8, 8, 153, 121};

// How an info label looks: the dialog font; kSmallBoldFont in black; the
// link: kSystemFont bold and underlined, blue, a pointing hand over it.
enum class InfoLook { Plain, SmallBold, Link };
inline constexpr Font kLinkFont = {"System", 13, true, true};

// What follows an info label's fixed text: a build setting of the maker.
enum class MakerText { None, Heading, NameAndCall, Email, Host, Speaker, Helper };

// The labels in Panel1, sized to their text and `height` high.
struct InfoLabel {
  const char* name;
  int left;
  int top;
  int height;
  InfoLook look;
  std::string_view text;  // followed by `maker`
  MakerText maker;
};
inline constexpr InfoLabel kInfoLabels[] = {
    {"ProductName", 168, 16, 13, InfoLook::SmallBold, "Kestrano", MakerText::None},
    {"Version", 168, 40, 13, InfoLook::SmallBold, "Version 1.40   20.1.2002", MakerText::None},
    {"Label7", 168, 64, 13, InfoLook::SmallBold, "", MakerText::Heading},
    {"Label4", 168, 80, 16, InfoLook::Plain, "", MakerText::NameAndCall},
    {"Label5", 168, 96, 16, InfoLook::Plain, "E-Mail: ", MakerText::Email},
    {"Label8", 8, 128, 16, InfoLook::Plain, "Homepage:", MakerText::None},
    {"Label6", 96, 128, 16, InfoLook::Link, "", MakerText::Host},
    {"Label1", 8, 144, 16, InfoLook::Plain, "Berechnungen nach Formeln ", MakerText::None},
    {"Label2", 8, 160, 16, InfoLook::Plain, "aus einem Vortrag von ", MakerText::Speaker},
    {"Label3", 8, 176, 16, InfoLook::Plain, "und Hilfe von ", MakerText::Helper},
};
// The maker's setting that `text` stands for, in Windows-1252 (the build
// gives it in UTF-8, cmake/maker.cmake; a character Windows-1252 lacks stops
// the compilation): NameAndCall is the name, ", " and the call sign; None is
// "".
//   MakerSetting(MakerText::Host) == "www.vantiro.invalid"
std::string_view MakerSetting(MakerText text);

// What an info label shows: its fixed text, then the maker's setting.
//   InfoLabelText(Label5) == "E-Mail: " followed by the maker's address
std::string InfoLabelText(const InfoLabel& label);

// OKButton, on the dialog itself: the default button (Enter presses it
// anywhere in the dialog), no cancel button (Esc does nothing); kSmallBoldFont
// in black; a green check-mark glyph kGlyphMargin from the left edge and the
// caption centred in the space right of it.
inline constexpr Rect kOKButton = {151, 226, 77, 27};
inline constexpr char kOKCaption[] = "OK";
inline constexpr int kGlyphMargin = 2;
inline constexpr int kGlyphSize = 18;  // square

// The glyph: one stroke through kCheckMark, drawn kRimWidth wide in kRim,
// then kCoreWidth wide in kCore over it, with round ends and joins; in the
// glyph's own units, kGlyphSize to its side.
struct GlyphPoint {
  double x;
  double y;
};
struct Colour {
  int red;
  int green;
  int blue;
};
inline constexpr GlyphPoint kCheckMark[] = {{3.0, 9.5}, {7.0, 13.5}, {15.0, 4.5}};
inline constexpr double kRimWidth = 4.0;
inline constexpr Colour kRim = {0, 96, 0};
inline constexpr double kCoreWidth = 2.0;
inline constexpr Colour kCore = {0, 176, 0};

}  // namespace vantiro::design
