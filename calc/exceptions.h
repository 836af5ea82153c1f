// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The failures of the calculator. Every failure is an exception derived from
// Exception and carries a German message as single-byte Windows-1252 text.
// Nothing in the core catches them: they travel out of the running action to
// the one place that shows them.
//
//   Exception
//   +-- EConvertError          a text that StrictToReal rejects
//   +-- EExternal
//       +-- EMathError         the arithmetic faults
//           +-- EInvalidOp     "Ungültige Gleitkommaoperation"
//           +-- EZeroDivide    "Gleitkommadivision durch Null"
//           +-- EOverflow      "Gleitkommaüberlauf"

#include <exception>
#include <string>

namespace vantiro {

class Exception : public std::exception {
 public:
  // message: Windows-1252 bytes, shown to the user as they are.
  explicit Exception(std::string message) : message_(std::move(message)) {}

  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

class EConvertError : public Exception {
 public:
  // The message names the rejected text unchanged, blanks included:
  // "'2.5' ist kein gültiger Gleitkommawert".
  static EConvertError NotAFloat(const std::string& text);
  using Exception::Exception;
};

class EExternal : public Exception {
 public:
  using Exception::Exception;
};

class EMathError : public EExternal {
 public:
  using EExternal::EExternal;
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp();
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide();
};

class EOverflow : public EMathError {
 public:
  EOverflow();
};

}  // namespace vantiro
