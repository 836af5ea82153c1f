// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one place where failures become visible, and the one place that runs a
// bound event action and hands whatever it raises to it.
//
// Every handler of the windows raises its failures as exceptions and catches
// none; the binding of an event to its handler goes through Dispatch, which
// shows a failure with ReportFailure and lets the program go on from the
// state the handler left.

#include <functional>
#include <string>

namespace vantiro::ui {

// The application title: the caption of every failure box.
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

// Shows a failure: ends any mouse or keyboard grab, then opens an
// application-modal message box captioned "Vantiro" with the stop icon, the
// FailureText of the message and one OK button, and returns when the user
// has closed it; the window that was active before is activated again. The
// box carries the object name "FailureBox". Raises nothing.
void ReportFailure(const std::string& message);

// Runs a bound action. A vantiro::Exception it raises is shown with its
// message, any other std::exception with its what() text, anything else as
// "Unbekannter Fehler"; the failure is not passed on. Returns true when the
// action ran to its end, false when it failed (and the failure was shown).
bool Dispatch(const std::function<void()>& action);

}  // namespace vantiro::ui
