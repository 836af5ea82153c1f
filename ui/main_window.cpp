// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMargins>
#include <QMenuBar>
#include <QRadioButton>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWindow>
#include <array>
#include <string_view>

#include "app/window_design.h"
#include "app/window_place.h"
#include "ui/about_box.h"
#include "ui/cp1252.h"
#include "ui/decimal_mark.h"
#include "ui/group_radio_button.h"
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

// The window system's "System" face (13 pixels) is not available here; a
// plain sans-serif face of the same character height stands in for it.
QFont WindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(design::kSystemFont.pixelHeight);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return font;
}

// The designed place, kept inside the available area of the screen it lies
// on (the primary screen when it lies on none).
PixelRect StartPlace() {
  const PixelRect& wanted = design::kMainWindow;
  const QScreen* screen = QGuiApplication::screenAt(QPoint(wanted.left, wanted.top));
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return wanted;
  const QRect available = screen->availableGeometry();
  return KeepInside(wanted, {available.x(), available.y(), available.width(), available.height()});
}

// The edit fields' face (design::kFieldFont, from Debian's
// fonts-roboto-unhinted), hinted fully so that each character takes whole
// pixels as on Windows, where the same face gives the same widths: every
// result of up to eleven characters shows whole, from its first character,
// at most 63 pixels of text where a field has 66. The window's face would
// show at most nine characters of them. Where the face is missing, another
// narrow one stands in.
QFont FieldFont() {
  QFont font = WindowFont();
  font.setFamilies({QString::fromLatin1(design::kFieldFont.face),
                    QStringLiteral("Liberation Sans Narrow"),
                    QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"),
                    QStringLiteral("Sans Serif")});
  font.setPixelSize(design::kFieldFont.pixelHeight);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

PlainLabel* MakeLabel(QWidget* parent, const QString& name, int left, int top,
                      const QString& caption) {
  auto* label = new PlainLabel(caption, left, top, parent);
  label->setObjectName(name);
  return label;
}

QRadioButton* MakeRadioButton(QWidget* parent, const design::RadioButton& design) {
  auto* button = new GroupRadioButton(parent);
  button->setObjectName(Latin1(design::ControlName(design.control)));
  button->setGeometry(design::kRadioLeft, design.top, design::kRadioSize, design::kRadioSize);
  button->setChecked(design.checked);
  return button;
}

}  // namespace

TForm1::TForm1(Program& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  InitWindowResources();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(FromCp1252(design::kMainCaption));
  setWindowIcon(QIcon(QStringLiteral(":/mainicon.png")));
  setFont(WindowFont());
  MakeControls();
  const PixelRect place = StartPlace();
  move(place.left, place.top);
  SetOuterSize(QSize(place.width, place.height));
  focus_ = std::make_unique<WindowFocusReporter>(program_, this);
  program_.AttachMainWindow(fields_.get(), this);
  // A change of the regional settings reaches the application object.
  QCoreApplication::instance()->installEventFilter(this);
}

TForm1::~TForm1() { program_.AttachMainWindow(nullptr, nullptr); }

void TForm1::MakeControls() {
  auto* menu = new QMenuBar(this);
  menu->setObjectName(QStringLiteral("MainMenu1"));
  setMenuBar(menu);
  // Entries of the bar itself, without menus: choosing one runs it at once.
  for (const design::MenuItem& item : design::kMenuItems) {
    QAction* action = menu->addAction(FromCp1252(item.caption));
    action->setObjectName(QString::fromLatin1(item.name));
    connect(action, &QAction::triggered, this,
            [this, command = item.command] { program_.Command(command); });
  }

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client);

  // Each slot's control, found by the slot itself: reordering Slot cannot
  // wire a field to another slot's texts or key action.
  SlotControls controls;
  for (const design::EditField& design : design::kEditFields) {
    auto* field = new KeyField(client);
    field->setObjectName(Latin1(SlotName(design.slot)));
    field->setFont(FieldFont());
    field->setGeometry(design::kEditLeft, design.top, design::kEditWidth, design::kEditHeight);
    field->setText(Latin1(SlotStartText(design.slot)));
    field->setReadOnly(design.readOnly);
    if (!design.hint.empty()) field->setToolTip(FromCp1252(design.hint));
    field->SetTypingLimit(design.typingLimit);
    field->SetKeyAction(
        [this, slot = design.slot](char key) { return program_.KeyPress(slot, key); });
    controls[SlotIndex(design.slot)].edit = field;
  }
  const auto edit = [&controls](Slot slot) { return controls[SlotIndex(slot)].edit; };

  std::array<PlainLabel*, kSlotCount> nameLabels{};  // indexed by the slot they name
  for (const design::NameLabel& design : design::kNameLabels) {
    nameLabels[SlotIndex(design.names)] =
        MakeLabel(client, QString::fromLatin1(design.name), design.left, design.top,
                  FromCp1252(design.caption));
  }
  const auto nameLabel = [&nameLabels](Slot named) { return nameLabels[SlotIndex(named)]; };
  for (const design::ValueLabel& design : design::kValueLabels) {
    PlainLabel* label = MakeLabel(client, Latin1(SlotName(design.slot)), design.left, design.top,
                                  Latin1(SlotStartText(design.slot)));
    if (!design.visible) label->hide();
    controls[SlotIndex(design.slot)].label = label;
  }
  const auto valueLabel = [&controls](Slot slot) { return controls[SlotIndex(slot)].label; };

  QRadioButton* radioButton1 = nullptr;
  QRadioButton* radioButton2 = nullptr;
  for (const design::RadioButton& design : design::kRadioButtons) {
    QRadioButton* button = MakeRadioButton(client, design);
    (design.control == design::Control::RadioButton2 ? radioButton2 : radioButton1) = button;
  }

  StringGrid1 = new StringGrid(program_.Grid(), client);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  const design::Rect& grid = design::kStringGrid;
  StringGrid1->setGeometry(grid.left, grid.top, grid.width, grid.height);
  StringGrid1->setToolTip(FromCp1252(design::kStringGridHint));

  // What a screen reader says (the names are the design's). Each field's
  // label is its buddy (no label has a mnemonic, so this binds no key and a
  // click on the label still does nothing).
  for (const design::EditField& design : design::kEditFields) {
    QLineEdit* field = edit(design.slot);
    field->setAccessibleName(FromCp1252(design::AccessibleName(design::ControlOf(design.slot))));
    nameLabel(design.slot)->setBuddy(field);
  }
  radioButton2->setAccessibleName(
      FromCp1252(design::AccessibleName(design::Control::RadioButton2)));
  radioButton1->setAccessibleName(
      FromCp1252(design::AccessibleName(design::Control::RadioButton1)));
  for (Slot slot : {Slot::Label12, Slot::Label13}) {
    valueLabel(slot)->setAccessibleDescription(FromCp1252(design::AccessibleDescription(slot)));
  }
  StringGrid1->setAccessibleName(FromCp1252(design::AccessibleName(design::Control::StringGrid1)));

  // The tab order of the design.
  QWidget* previous = nullptr;
  for (const design::Control control : design::kTabOrder) {
    auto* widget = client->findChild<QWidget*>(Latin1(design::ControlName(control)));
    if (previous != nullptr && widget != nullptr) setTabOrder(previous, widget);
    previous = widget;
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

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange) {
    program_.RegionalSettingsChanged(RegionalDecimalSeparator());
  }
  return QMainWindow::eventFilter(watched, event);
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
