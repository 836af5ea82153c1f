// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QMargins>
#include <QMenuBar>
#include <QRadioButton>
#include <QString>
#include <QWindow>
#include <array>
#include <utility>

#include "fluxtable/flux_table_file.h"
#include "ui/about_box.h"
#include "ui/cp1252.h"
#include "ui/failure_box.h"
#include "ui/key_field.h"
#include "ui/plain_label.h"
#include "ui/string_grid.h"

// The icon lives in the UI library's resources, which nothing else
// references; register them before the first window uses them. Must be
// called outside any namespace.
static void InitWindowResources() { Q_INIT_RESOURCE(resources); }

namespace vantiro::ui {
namespace {

constexpr int kFieldLeft = 168;
constexpr int kFieldWidth = 73;
constexpr int kFieldHeight = 24;
constexpr int kEdit1TypingLimit = 10;

// The window system's "System" face (13 pixels) is not available here; a
// plain sans-serif face of the same character height stands in for it.
QFont WindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(13);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return font;
}

// Source texts are UTF-8.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

KeyField* MakeField(QWidget* parent, const char* name, int top, const char* text) {
  auto* field = new KeyField(parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setGeometry(kFieldLeft, top, kFieldWidth, kFieldHeight);
  field->setText(Text(text));
  return field;
}

PlainLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, const char* caption) {
  auto* label = new PlainLabel(Text(caption), left, top, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QRadioButton* MakeRadioButton(QWidget* parent, const char* name, int top) {
  auto* button = new QRadioButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(248, top, 17, 17);
  return button;
}

}  // namespace

void TForm1::Caption::SetCaption(const std::string& caption) {
  window_->setWindowTitle(FromCp1252(caption));
}

TForm1::TForm1(AntennaState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
  InitWindowResources();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(Text("TSYS  by Orvel"));
  setWindowIcon(QIcon(QStringLiteral(":/mainicon.png")));
  setFont(WindowFont());
  MakeControls();
  BindEvents();
  move(kLeft, kTop);
  SetOuterSize(QSize(kStartWidth, kHeight));
}

TForm1::~TForm1() = default;

void TForm1::MakeControls() {
  auto* menu = new QMenuBar(this);
  menu->setObjectName(QStringLiteral("MainMenu1"));
  setMenuBar(menu);
  // Entries of the bar itself, without menus: choosing one runs it at once.
  Quit1 = menu->addAction(Text("&Quit"));
  Quit1->setObjectName(QStringLiteral("Quit1"));
  N1 = menu->addAction(Text("&Strahlenfluss"));
  N1->setObjectName(QStringLiteral("N1"));
  Info1 = menu->addAction(Text("&Info"));
  Info1->setObjectName(QStringLiteral("Info1"));

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client);

  Edit6 = MakeField(client, "Edit6", 8, "9");
  Edit6->setToolTip(Text("in Meter"));
  Edit2 = MakeField(client, "Edit2", 32, " ");
  Edit2->setReadOnly(true);
  Edit2->setToolTip(Text("Fläche = 55% von PI* r²"));
  Edit3 = MakeField(client, "Edit3", 56, "327000");
  Edit3->setToolTip(Text("Fluß in Jansky *10 hoch -26 Watt/m²Hz"));
  Edit4 = MakeField(client, "Edit4", 80, "4609");
  Edit4->setReadOnly(true);
  Edit1 = MakeField(client, "Edit1", 104, "2");
  Edit1->SetTypingLimit(kEdit1TypingLimit);
  Edit5 = MakeField(client, "Edit5", 128, "150");
  Edit7 = MakeField(client, "Edit7", 152, "Edit7");
  Edit7->setReadOnly(true);

  PlainLabel* label7 = MakeLabel(client, "Label7", 8, 16, "Antennendurchmesser");
  PlainLabel* label3 = MakeLabel(client, "Label3", 40, 40, "Antennenfläche m²");
  PlainLabel* label4 = MakeLabel(client, "Label4", 80, 64, "Fluß in  Jy");
  PlainLabel* label5 = MakeLabel(client, "Label5", 0, 88, "Antennentemperatur TA");
  PlainLabel* label2 = MakeLabel(client, "Label2", 24, 112, "Signalanstieg in dB");
  PlainLabel* label8 = MakeLabel(client, "Label8", 88, 136, "TSYS in K");
  PlainLabel* label9 = MakeLabel(client, "Label9", 64, 160, "QRG in Meter");
  PlainLabel* label10 = MakeLabel(client, "Label10", 64, 184, "Gewinn in dB");
  PlainLabel* label11 = MakeLabel(client, "Label11", 8, 208, "Öffnungswinkel -3 dB ");
  Label12 = MakeLabel(client, "Label12", kFieldLeft, 184, "Label12");
  Label13 = MakeLabel(client, "Label13", kFieldLeft, 208, "Label13");
  Label1 = MakeLabel(client, "Label1", 344, 256, "Label1");
  Label1->hide();
  Label6 = MakeLabel(client, "Label6", 288, 256, "Label6");
  Label6->hide();

  RadioButton2 = MakeRadioButton(client, "RadioButton2", 112);
  RadioButton1 = MakeRadioButton(client, "RadioButton1", 136);
  RadioButton1->setChecked(true);

  StringGrid1 = new StringGrid(table_, client);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setGeometry(272, 8, 449, 241);
  StringGrid1->setToolTip(Text("dbclick for calculate"));

  // What a screen reader says. Each field is named by the label before it,
  // the label being its buddy (no label has a mnemonic, so this binds no key
  // and a click on the label still does nothing); each radio button by the
  // quantity it makes the given one; each value label keeps its number as
  // name and is described by the label before it; the table by the menu
  // command that shows it. Blanks that only space the captions on screen
  // are left out.
  const std::array<std::pair<PlainLabel*, KeyField*>, 7> namedFields = {{{label7, Edit6},
                                                                         {label3, Edit2},
                                                                         {label4, Edit3},
                                                                         {label5, Edit4},
                                                                         {label2, Edit1},
                                                                         {label8, Edit5},
                                                                         {label9, Edit7}}};
  for (const auto& [label, field] : namedFields) {
    field->setAccessibleName(label->text().simplified());
    label->setBuddy(field);
  }
  const QString given = QStringLiteral(" vorgegeben");
  RadioButton2->setAccessibleName(label2->text().simplified() + given);
  RadioButton1->setAccessibleName(label8->text().simplified() + given);
  Label12->setAccessibleDescription(label10->text().simplified());
  Label13->setAccessibleDescription(label11->text().simplified());
  StringGrid1->setAccessibleName(QString(N1->text()).remove(QLatin1Char('&')));

  // Tab order: Edit6, Edit2, Edit3, Edit4, Edit1, Edit5, StringGrid1,
  // RadioButton1, RadioButton2, Edit7.
  const std::array<QWidget*, 10> tabOrder = {Edit6, Edit2,       Edit3,        Edit4,        Edit1,
                                             Edit5, StringGrid1, RadioButton1, RadioButton2, Edit7};
  for (std::size_t i = 0; i + 1 < tabOrder.size(); ++i) {
    setTabOrder(tabOrder[i], tabOrder[i + 1]);
  }
  Edit6->setFocus(Qt::OtherFocusReason);

  fields_ = std::make_unique<QtFormFields>(
      std::array<QLineEdit*, 7>{Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7},
      std::array<PlainLabel*, 4>{Label1, Label6, Label12, Label13}, RadioButton2);
  actions_ = std::make_unique<Actions>(state_, *fields_);
}

void TForm1::BindEvents() {
  Edit1->SetKeyAction([this](char key) { Edit1KeyPress(key); });
  Edit2->SetKeyAction([this](char key) { Edit2KeyPress(key); });
  Edit3->SetKeyAction([this](char key) { Edit3KeyPress(key); });
  Edit5->SetKeyAction([this](char key) { Edit5KeyPress(key); });
  Edit6->SetKeyAction([this](char key) { Edit6KeyPress(key); });

  connect(StringGrid1, &StringGrid::MouseUp, this,
          [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint point) {
            Dispatch([&] { StringGrid1MouseUp(button, shift, point.x(), point.y()); });
          });
  connect(StringGrid1, &StringGrid::DoubleClicked, this,
          [this] { Dispatch([this] { stringGrid1dbClick(); }); });

  connect(Quit1, &QAction::triggered, this, [this] { Dispatch([this] { Quit1Click(); }); });
  connect(N1, &QAction::triggered, this, [this] { Dispatch([this] { N1Click(); }); });
  connect(Info1, &QAction::triggered, this, [this] { Dispatch([this] { Info1Click(); }); });

  // The activation runs after the focus change is complete, so that a
  // failure box it opens does not nest inside the window system's focus
  // handling.
  activation_ = std::make_unique<ActivationTracker>(this);
  connect(
      activation_.get(), &ActivationTracker::Activated, this,
      [this] { Dispatch([this] { FormActivate(); }); }, Qt::QueuedConnection);
}

void TForm1::SetInfoDialog(TAboutBox2* dialog) {
  AboutBox2 = dialog;
  if (dialog == nullptr) return;
  activation_->AddProgramWindow(dialog);
  // An open info dialog does not keep the program running.
  dialog->setAttribute(Qt::WA_QuitOnClose, false);
  dialog->installEventFilter(this);
}

// When the info dialog hides while it is the active window, the main window
// is activated (which reloads the table). Window managers tend to do so on
// their own; without one, or on other platforms, nobody else would.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == AboutBox2 && event->type() == QEvent::Hide && isVisible()) {
    QWidget* active = QApplication::activeWindow();
    if (active == nullptr || active == AboutBox2) activateWindow();
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::Edit1KeyPress(char key) { actions_->Edit1KeyPress(key); }
void TForm1::Edit2KeyPress(char key) { actions_->Edit2KeyPress(key); }
void TForm1::Edit3KeyPress(char key) { actions_->Edit3KeyPress(key); }
void TForm1::Edit5KeyPress(char key) { actions_->Edit5KeyPress(key); }
void TForm1::Edit6KeyPress(char key) { actions_->Edit6KeyPress(key); }
void TForm1::stringGrid1dbClick() { actions_->stringGrid1dbClick(); }

void TForm1::StringGrid1MouseUp(Qt::MouseButton /*button*/, Qt::KeyboardModifiers /*shift*/, int x,
                                int y) {
  SelectFluxCell(table_, CellAtPoint(x, y, StringGrid1->Scroll()), *fields_, state_, caption_);
}

void TForm1::FormActivate() {
  StringGrid1->SetEditingMode(true);
  try {
    LoadFluxTable(table_, kFluxTableFileName);
  } catch (...) {
    StringGrid1->TableChanged();  // show the cells loaded before the fault
    throw;
  }
  StringGrid1->TableChanged();
}

void TForm1::Quit1Click() {
  SaveFluxTable(table_, kFluxTableFileName);
  close();
}

void TForm1::N1Click() {
  const int height = frameGeometry().height();
  if (!StringGrid1->isHidden()) {
    StringGrid1->hide();
    SetOuterSize(QSize(kWidthWithoutTable, height));
  } else {
    StringGrid1->show();
    SetOuterSize(QSize(kWidthWithTable, height));
  }
}

void TForm1::Info1Click() {
  if (AboutBox2 != nullptr) AboutBox2->ShowInfo();
}

QMargins TForm1::FrameMargins() const {
  const QWindow* window = windowHandle();
  return window != nullptr ? window->frameMargins() : QMargins();
}

void TForm1::SetOuterSize(QSize outer) {
  const QMargins frame = FrameMargins();
  frameLeftRight_ = frame.left() + frame.right();
  frameTopBottom_ = frame.top() + frame.bottom();
  outerSize_ = outer;
  resize(outer.width() - frameLeftRight_, outer.height() - frameTopBottom_);
  clientSizeSet_ = size();
}

// The window manager decorates the window after it is shown: once it reports
// the frame, take it off the client size, unless the user has resized the
// window meanwhile.
void TForm1::FollowFrame() {
  if (!outerSize_.isValid() || size() != clientSizeSet_) return;
  const QMargins frame = FrameMargins();
  if (frame.left() + frame.right() == frameLeftRight_ &&
      frame.top() + frame.bottom() == frameTopBottom_) {
    return;
  }
  SetOuterSize(outerSize_);
}

bool TForm1::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
      FollowFrame();
      break;
    default:
      break;
  }
  return handled;
}

}  // namespace vantiro::ui
