// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: Qt brought up, then the program's start-up, message
// loop and end (RunProgram).
//
// Without a display it says so in one line on stderr and ends with exit code
// 1, without a core file:
//   vantiro: kein Bildschirm verfügbar (DISPLAY ist nicht gesetzt)
//   vantiro: kein Bildschirm verfügbar (DISPLAY ist leer)
//   vantiro: kein Bildschirm verfügbar (Anzeige ":99" nicht erreichbar)
//   vantiro: kein Bildschirm verfügbar (Plattform "wayland" nicht verfügbar)
// The last when QT_QPA_PLATFORM names a platform other than X11 that failed.

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/start_up.h"
#include "ui/qt_window_system.h"

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Why no window could be opened, in German, naming the display.
std::string NoDisplayReason() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && *platform != '\0' && std::strncmp(platform, "xcb", 3) != 0) {
    return std::string("Plattform \"") + platform + "\" nicht verfügbar";
  }
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr) return "DISPLAY ist nicht gesetzt";
  if (*display == '\0') return "DISPLAY ist leer";
  return std::string("Anzeige \"") + display + "\" nicht erreichbar";
}

[[noreturn]] void NoDisplay() {
  std::fprintf(stderr, "vantiro: kein Bildschirm verfügbar (%s)\n", NoDisplayReason().c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

// Qt gives up with an abort (and a core dump) when it cannot reach the
// window system; its own complaints before that are in English and dropped.
void StartUpMessages(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type == QtFatalMsg) NoDisplay();
}

}  // namespace

int main(int argc, char** argv) {
  if (!IsSet("QT_QPA_PLATFORM") && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) NoDisplay();

  // The program reads no options: Qt sees the program name only.
  int qtArgc = 1;
  char* qtArgv[] = {argc > 0 ? argv[0] : const_cast<char*>("vantiro"), nullptr};
  const QtMessageHandler previousHandler = qInstallMessageHandler(StartUpMessages);
  vantiro::ui::QtWindowSystem windows(qtArgc, qtArgv);
  qInstallMessageHandler(previousHandler);
  return vantiro::RunProgram(windows);
}
