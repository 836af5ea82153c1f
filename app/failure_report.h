// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one place where failures become visible. Every action bound to an
// event raises its failures and catches none; the program runs each bound
// action through RunReportingFailures, which hands whatever it raises to
// ReportFailure, and goes on from the state the action left.

#include <functional>
#include <string>

#include "app/ports.h"

namespace vantiro {

// The application title: the program's name in the task bar and the caption
// of every failure box.
inline constexpr char kApplicationTitle[] = "Vantiro";

// The text a failure box shows for a failure message (both Windows-1252): the
// message with a full stop appended when it is not empty and its last byte,
// compared unsigned, is greater than that of the full stop (46).
//
//   "Datei nicht gefunden"  -> "Datei nicht gefunden."
//   "E/A-Fehler 104"        -> "E/A-Fehler 104."
//   "... Maximum (-1)"      -> unchanged (')' is 41)
//   "Fertig."  "a-"  "a "   -> unchanged
//   "Gleitkomma\xFC" "berlauf" ends in 'f' -> full stop; "...\xFC" -> full stop (252 > 46)
//   ""                      -> ""
std::string FailureText(const std::string& message);

// Shows a failure message in `box`: captioned kApplicationTitle, the text
// its FailureText. Returns when the user has closed the box.
//   ReportFailure("E/A-Fehler 104", box)  -> box.Show("Vantiro", "E/A-Fehler 104.")
void ReportFailure(const std::string& message, FailureBox& box);

// Runs a bound action. A vantiro::Exception it raises is reported with its
// message, any other std::exception with its what() text, anything else as
// "Unbekannter Fehler"; the failure is not passed on. Returns true when the
// action ran to its end, false when it failed (and the failure was shown).
bool RunReportingFailures(const std::function<void()>& action, FailureBox& box);

}  // namespace vantiro
