// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/failure_report.h"

#include <exception>

#include "calc/exceptions.h"

namespace vantiro {

std::string FailureText(const std::string& message) {
  std::string text = message;
  // The empty check comes first because back() on an empty string is undefined. The casts matter
  // where plain char is signed: 0xFC would compare there as -4 and get no full stop.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text.push_back('.');
  }
  return text;
}

void ReportFailure(const std::string& message, FailureBox& box) {
  box.Show(kApplicationTitle, FailureText(message));
}

bool RunReportingFailures(const std::function<void()>& action, FailureBox& box) {
  try {
    action();
    return true;
  } catch (const Exception& failure) {
    // An exception thrown while the box is shown leaves this function, since handlers of one try
    // block do not guard each other.
    ReportFailure(failure.Message(), box);
  } catch (const std::exception& failure) {
    ReportFailure(failure.what(), box);
  } catch (...) {
    ReportFailure("Unbekannter Fehler", box);
  }
  return false;
}

}  // namespace vantiro
