// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: Qt brought up, then the program's start-up, message
// loop and end (RunProgram).

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/start_up.h"
#include "ui/qt_window_system.h"

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Qt gives up with an abort (and a core dump) when it cannot reach the
// window system; say so in one line and end with exit code 1 instead.
std::string lastStartUpWarning;

void StartUpMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    // The platform plugin's own complaint ("could not connect to display :9")
    // is the clearest reason; other start-up chatter is dropped.
    const bool fromPlatform =
        context.category != nullptr &&
        QLatin1String(context.category).startsWith(QLatin1String("qt.qpa.xcb"));
    if (fromPlatform && lastStartUpWarning.empty()) {
      lastStartUpWarning = message.section(QLatin1Char('\n'), 0, 0).toStdString();
    }
    return;
  }
  std::string reason = lastStartUpWarning.empty()
                           ? message.section(QLatin1Char('\n'), 0, 0).toStdString()
                           : lastStartUpWarning;
  std::fprintf(stderr, "vantiro: kein Bildschirm verfügbar (%s)\n", reason.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (!IsSet("QT_QPA_PLATFORM") && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
    std::fputs("vantiro: kein Bildschirm verfügbar (DISPLAY ist nicht gesetzt)\n", stderr);
    return 1;
  }

  // The program reads no options: Qt sees the program name only.
  int qtArgc = 1;
  char* qtArgv[] = {argc > 0 ? argv[0] : const_cast<char*>("vantiro"), nullptr};
  const QtMessageHandler previousHandler = qInstallMessageHandler(StartUpMessages);
  vantiro::ui::QtWindowSystem windows(qtArgc, qtArgv);
  qInstallMessageHandler(previousHandler);
  return vantiro::RunProgram(windows);
}
