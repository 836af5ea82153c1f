// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QAction>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QLineEdit>
#include <QMargins>
#include <QMenuBar>
#include <QRadioButton>
#include <QString>
#include <QWindow>
#include <array>
#include <string_view>

#include "ui/about_box.h"
#include "ui/cp1252.h"
#include "ui/key_field.h"
#include "ui/plain_label.h"
#include "ui/qt_form_fields.h"
#include "ui/string_grid.h"
#include "ui/window_focus.h"

// The icon lives in the UI library's resources, which nothing else
// references; register them before the first window uses them. Must be
// called outside any namespace.
static void InitWindowResources() { Q_INIT_RESOURCE(resources); }

namespace vantiro::ui {
namespace {

// The window's place and outer size at start.
constexpr int kLeft = 234;
constexpr int kTop = 135;
constexpr int kStartWidth = 737;
constexpr int kHeight = 331;

constexpr int kFieldLeft = 168;
constexpr int kFieldWidth = 73;
constexpr int kFieldHeight = 24;
constexpr int kEdit1TypingLimit = 10;

// The edit fields, in the order they are made, top to bottom. Their start
// texts are the slots' (SlotStartText).
struct FieldDesign {
  Slot slot;
  int top;
  bool readOnly;
  const char* hint;  // UTF-8; nullptr: none
};
constexpr FieldDesign kFields[] = {
    {Slot::Edit6, 8, false, "in Meter"},
    {Slot::Edit2, 32, true, "Fläche = 55% von PI* r²"},
    {Slot::Edit3, 56, false, "Fluß in Jansky *10 hoch -26 Watt/m²Hz"},
    {Slot::Edit4, 80, true, nullptr},
    {Slot::Edit1, 104, false, nullptr},
    {Slot::Edit5, 128, false, nullptr},
    {Slot::Edit7, 152, true, nullptr},
};

// The labels that name a field, in the order they are made.
struct NameLabelDesign {
  const char* name;
  int left;
  int top;
  const char* caption;  // UTF-8
  Slot field;
};
constexpr NameLabelDesign kNameLabels[] = {
    {"Label7", 8, 16, "Antennendurchmesser", Slot::Edit6},
    {"Label3", 40, 40, "Antennenfläche m²", Slot::Edit2},
    {"Label4", 80, 64, "Fluß in  Jy", Slot::Edit3},
    {"Label5", 0, 88, "Antennentemperatur TA", Slot::Edit4},
    {"Label2", 24, 112, "Signalanstieg in dB", Slot::Edit1},
    {"Label8", 88, 136, "TSYS in K", Slot::Edit5},
    {"Label9", 64, 160, "QRG in Meter", Slot::Edit7},
};

// The labels that show a result; Label1 and Label6 are never shown.
struct ValueLabelDesign {
  Slot slot;
  int left;
  int top;
  bool visible;
};
constexpr ValueLabelDesign kValueLabels[] = {
    {Slot::Label12, kFieldLeft, 184, true},
    {Slot::Label13, kFieldLeft, 208, true},
    {Slot::Label1, 344, 256, false},
    {Slot::Label6, 288, 256, false},
};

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

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

PlainLabel* MakeLabel(QWidget* parent, const QString& name, int left, int top,
                      const QString& caption) {
  auto* label = new PlainLabel(caption, left, top, parent);
  label->setObjectName(name);
  return label;
}

QRadioButton* MakeRadioButton(QWidget* parent, const char* name, int top) {
  auto* button = new QRadioButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(248, top, 17, 17);
  return button;
}

}  // namespace

TForm1::TForm1(Program& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  InitWindowResources();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(Text("TSYS  by Orvel"));
  setWindowIcon(QIcon(QStringLiteral(":/mainicon.png")));
  setFont(WindowFont());
  MakeControls();
  move(kLeft, kTop);
  SetOuterSize(QSize(kStartWidth, kHeight));
  focus_ = std::make_unique<WindowFocusReporter>(program_, this);
  program_.AttachMainWindow(fields_.get(), this);
}

TForm1::~TForm1() { program_.AttachMainWindow(nullptr, nullptr); }

void TForm1::MakeControls() {
  auto* menu = new QMenuBar(this);
  menu->setObjectName(QStringLiteral("MainMenu1"));
  setMenuBar(menu);
  // Entries of the bar itself, without menus: choosing one runs it at once.
  QAction* quit1 = menu->addAction(Text("&Quit"));
  quit1->setObjectName(QStringLiteral("Quit1"));
  connect(quit1, &QAction::triggered, this, [this] { program_.Quit1Click(); });
  QAction* n1 = menu->addAction(Text("&Strahlenfluss"));
  n1->setObjectName(QStringLiteral("N1"));
  connect(n1, &QAction::triggered, this, [this] { program_.N1Click(); });
  QAction* info1 = menu->addAction(Text("&Info"));
  info1->setObjectName(QStringLiteral("Info1"));
  connect(info1, &QAction::triggered, this, [this] { program_.Info1Click(); });

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client);

  // Each slot's control, found by the slot itself: reordering Slot cannot
  // wire a field to another slot's texts or key action.
  SlotControls controls;
  for (const FieldDesign& design : kFields) {
    auto* field = new KeyField(client);
    field->setObjectName(Latin1(SlotName(design.slot)));
    field->setGeometry(kFieldLeft, design.top, kFieldWidth, kFieldHeight);
    field->setText(Latin1(SlotStartText(design.slot)));
    field->setReadOnly(design.readOnly);
    if (design.hint != nullptr) field->setToolTip(Text(design.hint));
    if (design.slot == Slot::Edit1) field->SetTypingLimit(kEdit1TypingLimit);
    field->SetKeyAction(
        [this, slot = design.slot](char key) { return program_.KeyPress(slot, key); });
    controls[SlotIndex(design.slot)].edit = field;
  }
  const auto edit = [&controls](Slot slot) { return controls[SlotIndex(slot)].edit; };

  std::array<PlainLabel*, kSlotCount> nameLabels{};  // indexed by the field's slot
  for (const NameLabelDesign& design : kNameLabels) {
    nameLabels[SlotIndex(design.field)] = MakeLabel(client, QString::fromLatin1(design.name),
                                                    design.left, design.top, Text(design.caption));
  }
  const auto nameLabel = [&nameLabels](Slot field) { return nameLabels[SlotIndex(field)]; };
  PlainLabel* label10 = MakeLabel(client, QStringLiteral("Label10"), 64, 184, Text("Gewinn in dB"));
  PlainLabel* label11 =
      MakeLabel(client, QStringLiteral("Label11"), 8, 208, Text("Öffnungswinkel -3 dB "));
  for (const ValueLabelDesign& design : kValueLabels) {
    PlainLabel* label = MakeLabel(client, Latin1(SlotName(design.slot)), design.left, design.top,
                                  Latin1(SlotStartText(design.slot)));
    if (!design.visible) label->hide();
    controls[SlotIndex(design.slot)].label = label;
  }
  const auto valueLabel = [&controls](Slot slot) { return controls[SlotIndex(slot)].label; };

  QRadioButton* radioButton2 = MakeRadioButton(client, "RadioButton2", 112);
  QRadioButton* radioButton1 = MakeRadioButton(client, "RadioButton1", 136);
  radioButton1->setChecked(true);

  StringGrid1 = new StringGrid(program_.Grid(), client);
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
  for (const FieldDesign& design : kFields) {
    QLineEdit* field = edit(design.slot);
    field->setAccessibleName(nameLabel(design.slot)->text().simplified());
    nameLabel(design.slot)->setBuddy(field);
  }
  const QString given = QStringLiteral(" vorgegeben");
  radioButton2->setAccessibleName(nameLabel(Slot::Edit1)->text().simplified() + given);
  radioButton1->setAccessibleName(nameLabel(Slot::Edit5)->text().simplified() + given);
  valueLabel(Slot::Label12)->setAccessibleDescription(label10->text().simplified());
  valueLabel(Slot::Label13)->setAccessibleDescription(label11->text().simplified());
  StringGrid1->setAccessibleName(QString(n1->text()).remove(QLatin1Char('&')));

  // Tab order: Edit6, Edit2, Edit3, Edit4, Edit1, Edit5, StringGrid1,
  // RadioButton1, RadioButton2, Edit7.
  const std::array<QWidget*, 10> tabOrder = {
      edit(Slot::Edit6), edit(Slot::Edit2), edit(Slot::Edit3), edit(Slot::Edit4),
      edit(Slot::Edit1), edit(Slot::Edit5), StringGrid1,       radioButton1,
      radioButton2,      edit(Slot::Edit7)};
  for (std::size_t i = 0; i + 1 < tabOrder.size(); ++i) {
    setTabOrder(tabOrder[i], tabOrder[i + 1]);
  }
  edit(Slot::Edit6)->setFocus(Qt::OtherFocusReason);

  fields_ = std::make_unique<QtFormFields>(controls, radioButton2);
}

void TForm1::SetInfoDialog(TAboutBox2* dialog) { focus_->SetInfoDialog(dialog); }

void TForm1::SetCaption(const std::string& caption) { setWindowTitle(FromCp1252(caption)); }

void TForm1::ShowTable(bool shown) { StringGrid1->setVisible(shown); }

void TForm1::SetOuterWidth(int width) { SetOuterSize(QSize(width, frameGeometry().height())); }

void TForm1::CloseWindow() { close(); }

// The info dialog hands the activation back. Window managers tend to do so
// on their own; without one, or on other platforms, nobody else would.
void TForm1::Activate() {
  if (isVisible()) activateWindow();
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
