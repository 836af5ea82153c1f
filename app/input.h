// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The user's input as the program takes it from a window system: mouse
// buttons, the keys the flux table reacts to, modifier keys and why a control
// got the keyboard focus. A view translates its toolkit's events into these.

namespace vantiro {

enum class MouseButton { Left, Right, Middle, Other };

struct KeyModifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
  bool meta = false;  // the Windows or Command key
};

// A key pressed in the flux table or its cell editor. Keys with a name here
// are named by it whatever they would type; Character is any other key that
// types a printable character; Other is everything else (Escape, F1, Delete,
// keys without a character).
enum class GridKey {
  Left,
  Right,
  Up,
  Down,
  PageUp,
  PageDown,
  Home,
  End,
  F2,
  Enter,    // Return and the keypad's Enter
  Tab,      // with Shift: Shift+Tab
  Backtab,  // what some window systems send for Shift+Tab
  Backspace,
  Character,
  Other,
};

struct KeyStroke {
  GridKey key = GridKey::Other;
  KeyModifiers modifiers;
};

// Why a control got the keyboard focus.
enum class FocusReason { Mouse, Tab, Backtab, Other };

}  // namespace vantiro
