// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_box.h"

#include <functional>
#include <utility>

#include <qdrawutil.h>
#include <QApplication>
#include <QByteArray>
#include <QCloseEvent>
#include <QColor>
#include <QDesktopServices>
#include <QFile>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QHideEvent>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QShowEvent>
#include <QSize>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QUrl>

#include "app/window_design.h"
#include "ui/cp1252.h"
#include "ui/jpeg_photo.h"

// The photograph and the icon are compiled into the static UI library, whose
// resource object nothing else references; register them explicitly. Must be
// called outside any namespace.
static void InitUiResources() { Q_INIT_RESOURCE(resources); }

namespace vantiro::ui {
namespace {

using design::kGlyphMargin;  // from the OK button's left edge to its glyph
using design::kGlyphSize;

// The window system's "System" face is not available here; a plain
// sans-serif face of the same character height stands in for it.
QFont DialogFont() {
  QFont font(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(design::kSystemFont.pixelHeight);
  return font;
}

// "MS Sans Serif", 11 pixels, bold: a plain sans-serif face stands in.
QFont SmallBoldFont() {
  QFont font(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(design::kSmallBoldFont.pixelHeight);
  font.setBold(design::kSmallBoldFont.bold);
  return font;
}

// The text of an info label: its fixed part and the maker's setting after it.
QString InfoText(const design::InfoLabel& label) {
  return FromCp1252(design::InfoLabelText(label));
}

QRect ToQRect(const design::Rect& r) { return QRect(r.left, r.top, r.width, r.height); }

// Panel1: a 1-pixel sunken outer bevel around a 1-pixel raised inner bevel.
class BevelPanel : public QFrame {
 public:
  explicit BevelPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), /*sunken=*/true, 1);
    qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), /*sunken=*/false, 1);
  }
};

// A label that runs an action when clicked with the left button: pressed on
// it and released over it.
class ClickableLabel : public QLabel {
 public:
  ClickableLabel(QWidget* parent, std::function<void()> on_click)
      : QLabel(parent), on_click_(std::move(on_click)) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) pressed_ = true;
    QLabel::mousePressEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const bool click = event->button() == Qt::LeftButton && pressed_ &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) on_click_();
  }

 private:
  std::function<void()> on_click_;
  bool pressed_ = false;
};

// A push button that shows its icon a fixed distance from the left edge and
// centres the caption in the space right of it, instead of centring icon
// and caption together.
class GlyphButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QIcon glyph = option.icon;
    const QString caption = option.text;
    option.icon = QIcon();
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);  // bevel and focus frame

    int shift_x = 0;
    int shift_y = 0;
    if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
      shift_x = style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this);
      shift_y = style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this);
    }
    const QSize glyph_size = iconSize();
    const QRect glyph_rect(kGlyphMargin + shift_x, (height() - glyph_size.height()) / 2 + shift_y,
                           glyph_size.width(), glyph_size.height());
    glyph.paint(&painter, glyph_rect, Qt::AlignCenter,
                isEnabled() ? QIcon::Normal : QIcon::Disabled);
    const int text_left = glyph_rect.right() + 1;
    const QRect text_rect(text_left, shift_y, width() - text_left, height());
    painter.drawItemText(text_rect, Qt::AlignCenter, option.palette, isEnabled(), caption,
                         QPalette::ButtonText);
  }
};

// The small green check mark of the OK button.
QIcon CheckMarkGlyph() {
  QPixmap pixmap(kGlyphSize, kGlyphSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath tick;
  tick.moveTo(design::kCheckMark[0].x, design::kCheckMark[0].y);
  for (const design::GlyphPoint& p : design::kCheckMark) tick.lineTo(p.x, p.y);
  const auto pen = [](const design::Colour& c, double width) {
    return QPen(QColor(c.red, c.green, c.blue), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  };
  painter.setPen(pen(design::kRim, design::kRimWidth));
  painter.drawPath(tick);
  painter.setPen(pen(design::kCore, design::kCoreWidth));
  painter.drawPath(tick);
  painter.end();
  return QIcon(pixmap);
}

void SetTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

// Places a label at (left, top), the text at the top left of its box as the
// window system draws it; it is sized to its text later (SizeToText).
void PutLabel(QLabel* label, const char* name, const QString& text, int left, int top) {
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setText(text);
  label->move(left, top);
}

// The width of its text, and the given height.
void SizeToText(QLabel* label, int height) {
  label->adjustSize();
  label->resize(label->width(), height);
}

// A label of the panel in the dialog font, or in small bold black type.
QLabel* InfoLabel(QWidget* parent, const design::InfoLabel& design) {
  auto* label = new QLabel(parent);
  if (design.look == design::InfoLook::SmallBold) {
    label->setFont(SmallBoldFont());
    SetTextColour(label, QPalette::WindowText, Qt::black);
  }
  PutLabel(label, design.name, InfoText(design), design.left, design.top);
  return label;
}

QPixmap Photograph() {
  QFile file(QStringLiteral(":/dish.jpg"));
  if (!file.open(QIODevice::ReadOnly)) return QPixmap();
  return QPixmap::fromImage(JpegToImage(file.readAll()));
}

}  // namespace

TAboutBox2::TAboutBox2(Program& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      program_(program) {
  InitUiResources();
  setObjectName(QStringLiteral("AboutBox2"));
  setWindowTitle(FromCp1252(design::kInfoCaption));
  setModal(false);
  setSizeGripEnabled(false);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setAttribute(Qt::WA_QuitOnClose, false);  // closing it never ends the program
  setFont(DialogFont());
  setFixedSize(design::kInfoClientWidth, design::kInfoClientHeight);

  auto* panel = new BevelPanel(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setGeometry(ToQRect(design::kPanel1));

  auto* photo = new QLabel(panel);
  photo->setObjectName(QStringLiteral("ProgramIcon"));
  photo->setGeometry(ToQRect(design::kProgramIcon));
  photo->setScaledContents(true);  // fills the box exactly, proportions not kept
  photo_ = photo;                  // its picture comes with the first showing

  for (const design::InfoLabel& design : design::kInfoLabels) {
    if (design.look != design::InfoLook::Link) {
      unsized_.emplace_back(InfoLabel(panel, design), design.height);
      continue;
    }
    label6_ = new ClickableLabel(panel, [this] { program_.Label6Click(); });
    QFont link_font = DialogFont();
    link_font.setBold(design::kLinkFont.bold);
    link_font.setUnderline(design::kLinkFont.underline);
    label6_->setFont(link_font);
    SetTextColour(label6_, QPalette::WindowText, Qt::blue);
    label6_->setCursor(Qt::PointingHandCursor);
    PutLabel(label6_, design.name, InfoText(design), design.left, design.top);
    unsized_.emplace_back(label6_, design.height);
  }

  ok_button_ = new GlyphButton(FromCp1252(design::kOKCaption), this);
  ok_button_->setObjectName(QStringLiteral("OKButton"));
  ok_button_->setGeometry(ToQRect(design::kOKButton));
  ok_button_->setFont(SmallBoldFont());
  SetTextColour(ok_button_, QPalette::ButtonText, Qt::black);
  ok_button_->setIconSize(QSize(kGlyphSize, kGlyphSize));  // the glyph comes when first shown
  ok_button_->setAutoDefault(true);
  ok_button_->setDefault(true);  // Enter presses it wherever the focus is
  ok_button_->setFocusPolicy(Qt::StrongFocus);
  connect(ok_button_, &QPushButton::clicked, this, [this] { program_.OKButtonClick(); });
  setFocusProxy(ok_button_);
  program_.AttachInfoDialog(this);
}

TAboutBox2::~TAboutBox2() { program_.AttachInfoDialog(nullptr); }

bool TAboutBox2::IsShown() const { return isVisible(); }

bool TAboutBox2::IsMinimised() const { return isMinimized(); }

ScreenPoint TAboutBox2::Place() const { return {pos().x(), pos().y()}; }

void TAboutBox2::MoveTo(ScreenPoint place) { move(place.x, place.y); }

void TAboutBox2::Show() { show(); }

void TAboutBox2::Restore() { showNormal(); }

void TAboutBox2::BringToFront() {
  raise();
  activateWindow();
  ok_button_->setFocus(Qt::OtherFocusReason);
}

void TAboutBox2::Hide() { hide(); }

std::string TAboutBox2::Label6Caption() const { return ToCp1252(label6_->text()); }

void TAboutBox2::OpenWebAddress(const std::string& address) {
  QDesktopServices::openUrl(QUrl(FromCp1252(address)));
}

void TAboutBox2::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();  // no cancel button: Esc leaves the dialog as it is
    return;
  }
  QDialog::keyPressEvent(event);
}

void TAboutBox2::closeEvent(QCloseEvent* event) {
  program_.OKButtonClick();
  event->accept();
}

void TAboutBox2::showEvent(QShowEvent* event) {
  if (photo_->pixmap().isNull()) photo_->setPixmap(Photograph());
  // Measuring the texts costs a millisecond or more: not at start-up.
  for (const auto& [label, height] : unsized_) SizeToText(label, height);
  unsized_.clear();
  if (ok_button_->icon().isNull()) ok_button_->setIcon(CheckMarkGlyph());
  QDialog::showEvent(event);
}

void TAboutBox2::Centre() {
  QWidget* active = QApplication::activeWindow();
  if (active == this) active = nullptr;
  QScreen* screen = active != nullptr ? active->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;

  // Centre the outer frame. Where the window system tells the frame only
  // once the window is shown (X11), assume it is that of the active window;
  // move() then places the client area, which the window manager frames
  // where it stands.
  if (!testAttribute(Qt::WA_WState_Created)) create();
  QSize frame = frameGeometry().size();
  QPoint clientOffset;  // from the frame's top left, where move() places the client
  if (frame == size() && active != nullptr) {
    frame += active->frameGeometry().size() - active->size();
    clientOffset = active->geometry().topLeft() - active->frameGeometry().topLeft();
  }
  QRect box(QPoint(0, 0), frame);
  box.moveCenter(screen->geometry().center());
  move(box.topLeft() + clientOffset);
}

}  // namespace vantiro::ui
