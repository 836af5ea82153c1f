// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: start-up in a fixed order, the message loop, and the
// end when the main window closes.

#include <QIcon>
#include <QString>
#include <QtGlobal>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/antenna_state.h"
#include "calc/arithmetic.h"
#include "ui/about_box.h"
#include "ui/application.h"
#include "ui/decimal_mark.h"
#include "ui/main_window.h"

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

  // The calculator first: the arithmetic environment and the start values,
  // before any window exists.
  vantiro::ResetArithmeticEnvironment();
  vantiro::AntennaState state;
  vantiro::InitAntennaState(state);

  // The program reads no options: Qt sees the program name only.
  int qtArgc = 1;
  char* qtArgv[] = {argc > 0 ? argv[0] : const_cast<char*>("vantiro"), nullptr};
  const QtMessageHandler previousHandler = qInstallMessageHandler(StartUpMessages);
  vantiro::ui::Application app(qtArgc, qtArgv);
  qInstallMessageHandler(previousHandler);
  // Qt sets the C library's locale from the environment; the core's number
  // texts never depend on it, and printf-style output should not either.
  std::setlocale(LC_NUMERIC, "C");

  vantiro::ui::ReadDecimalMark();
  vantiro::ui::Application::setApplicationName(QStringLiteral("Vantiro"));
  vantiro::ui::Application::setDesktopFileName(QStringLiteral(VANTIRO_APP_ID));

  vantiro::ui::TForm1 form1(state);
  vantiro::ui::Application::setWindowIcon(form1.windowIcon());
  vantiro::ui::TAboutBox2 aboutBox2;
  aboutBox2.setObjectName(QStringLiteral("AboutBox2"));
  form1.SetInfoDialog(&aboutBox2);

  // Showing the main window activates it, which runs FormActivate before the
  // user can act; without a window manager nobody else would activate it.
  form1.show();
  form1.activateWindow();
  return vantiro::ui::Application::exec();
}
