// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up benchmark: a bare Qt window with the
// controls of the main window in their faces (a menu bar of three commands,
// seven fields, the labels, two radio buttons and a 6 x 15 table filled from
// the table file given as the only argument) and nothing behind them.
//
//   bare_window TABLE_FILE
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTableWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("TSYS  by Orvel"));
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
  font.setPixelSize(13);
  window.setFont(font);

  auto* menu = new QMenuBar(&window);
  window.setMenuBar(menu);
  for (const char* command : {"&Quit", "&Strahlenfluss", "&Info"}) {
    menu->addAction(QString::fromUtf8(command));
  }
  auto* client = new QWidget(&window);
  window.setCentralWidget(client);

  // The fields in the narrow face of the design, as Vantiro has them.
  QFont fieldFont = font;
  fieldFont.setFamilies({QStringLiteral("Roboto Condensed"), QStringLiteral("Sans Serif")});
  fieldFont.setHintingPreference(QFont::PreferFullHinting);
  const char* fields[] = {"9", " ", "327000", "4609", "2", "150", "Edit7"};
  for (int i = 0; i < 7; ++i) {
    auto* field = new QLineEdit(QString::fromUtf8(fields[i]), client);
    field->setFont(fieldFont);
    field->setGeometry(168, 8 + 24 * i, 73, 24);
  }
  struct Label {
    const char* text;
    int left, top;
  };
  const Label labels[] = {{"Antennendurchmesser", 8, 16},
                          {"Antennenfläche m²", 40, 40},
                          {"Fluß in  Jy", 80, 64},
                          {"Antennentemperatur TA", 0, 88},
                          {"Signalanstieg in dB", 24, 112},
                          {"TSYS in K", 88, 136},
                          {"QRG in Meter", 64, 160},
                          {"Gewinn in dB", 64, 184},
                          {"Öffnungswinkel -3 dB ", 8, 208},
                          {"Label12", 168, 184},
                          {"Label13", 168, 208}};
  for (const Label& l : labels) {
    auto* label = new QLabel(QString::fromUtf8(l.text), client);
    label->move(l.left, l.top);
    label->adjustSize();
  }
  (new QRadioButton(client))->setGeometry(248, 112, 17, 17);
  auto* given = new QRadioButton(client);
  given->setGeometry(248, 136, 17, 17);
  given->setChecked(true);

  auto* table = new QTableWidget(15, 6, client);
  table->setGeometry(272, 8, 449, 241);
  table->horizontalHeader()->hide();
  table->verticalHeader()->hide();
  QFile file(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
  if (file.open(QIODevice::ReadOnly)) {
    const QStringList cells = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    for (int i = 0; i < 90 && i < cells.size(); ++i) {
      table->setItem(i / 6, i % 6, new QTableWidgetItem(cells[i]));
    }
  }

  window.move(192, 107);
  window.resize(737, 300);
  window.show();
  window.activateWindow();
  return QApplication::exec();
}
