#include "ui/Controls.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QResource>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

#include "ui/EntryField.h"
#include "ui/StatusLine.h"

namespace tensival {

QFont WindowFont() {
  // Looking the names up in the list of installed families is much cheaper
  // than hasFamily(), which resolves aliases through fontconfig.
  const QStringList families = QFontDatabase::families();
  QFont font;
  if (families.contains(QStringLiteral("MS Sans Serif"))) {
    font.setFamily(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
  }
  // A scalable face draws wider than that bitmap font at the same size; at
  // 10 pixels Liberation Sans writes every caption within the width designed
  // for it.
  font.setStyleHint(QFont::SansSerif);
  font.setFamily(families.contains(QStringLiteral("Liberation Sans"))
                     ? QStringLiteral("Liberation Sans")
                     : QStringLiteral("sans-serif"));
  font.setPixelSize(10);
  return font;
}

QIcon ApplicationIcon() {
  // Window icons stay small; larger ones, for launchers, come from the
  // desktop's icon theme, and decoding them would slow the start-up.
  // Raw pixels rather than PNG files: reading an image file starts Qt's
  // image reader, which first looks through every image format plug-in, a
  // good share of the start-up.
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64}) {
    const QByteArray pixels =
        QResource(QStringLiteral(":/icons/tensival-%1.rgba").arg(size)).uncompressedData();
    if (pixels.size() != size * size * 4) continue;
    icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar *>(pixels.constData()),
                                             size, size, size * 4, QImage::Format_RGBA8888)));
  }
  return icon;
}

namespace {

double RelativeLuminance(const QColor &color) {
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
         0.0722 * linear(color.blueF());
}

}  // namespace

double ContrastRatio(const QColor &a, const QColor &b) {
  const double first = RelativeLuminance(a);
  const double second = RelativeLuminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ReadableRed(const QColor &background) {
  // Red is kept a red: only darkened (less value) on a light window, or
  // lightened (less saturation) on a dark one, as little as will do.
  const bool darken = RelativeLuminance(background) > RelativeLuminance(Qt::red);
  constexpr int kSteps = 100;
  QColor red = Qt::red;
  for (int step = 0; step <= kSteps && ContrastRatio(red, background) < kReadableContrast; ++step) {
    const double left = 1.0 - static_cast<double>(step) / kSteps;
    red = darken ? QColor::fromHsvF(0, 1, left) : QColor::fromHsvF(0, left, 1);
  }
  return red;
}

QFont Bold(QFont font) {
  font.setBold(true);
  return font;
}

namespace {

// A label whose "&" underlines the next letter, as a label tied to a field
// shows it, while it is tied to none: the letter moves nothing.
class CaptionLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    int flags = QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)) {
      flags |= Qt::TextHideMnemonic;
    }
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), text(),
                          foregroundRole());
  }
};

// The caption as it reads: an "&" marks the next letter, "&&" writes one.
QString WithoutMnemonic(const QString &caption) {
  QString text;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && ++i == caption.size()) break;
    text += caption[i];
  }
  return text;
}

}  // namespace

void SetCaption(QLabel *label, const QString &caption) {
  label->setText(caption);
  label->setAccessibleName(WithoutMnemonic(caption));
}

void AddControls(QWidget *parent, std::span<const ControlSpec> controls, const QFont &font,
                 const char *context) {
  using Kind = ControlSpec::Kind;
  const QFont bold = Bold(font);
  const auto translated = [context](const char *text) {
    return *text == '\0' ? QString() : QCoreApplication::translate(context, text);
  };
  for (const ControlSpec &spec : controls) {
    const QString text = translated(spec.text);
    QWidget *control = nullptr;
    switch (spec.kind) {
      case Kind::kLabel:
      case Kind::kBoldLabel: {
        auto *label = new CaptionLabel(parent);
        label->setTextFormat(Qt::PlainText);
        SetCaption(label, text);
        control = label;
        break;
      }
      case Kind::kField:
      case Kind::kBoldField: {
        auto *field = new EntryField(parent);
        field->setText(text);
        control = field;
        break;
      }
      case Kind::kButton: {
        auto *button = new QPushButton(text, parent);
        // Nothing is drawn as the button Enter would press.
        button->setAutoDefault(false);
        control = button;
        break;
      }
      case Kind::kStatusLine:
        control = new StatusLine(parent);
        break;
      case Kind::kRule: {
        auto *rule = new QFrame(parent);
        rule->setFrameStyle(QFrame::Panel | QFrame::Raised);
        control = rule;
        break;
      }
    }
    control->setObjectName(QString::fromLatin1(spec.name));
    // Labels and fields carry their own weight; buttons write in the
    // window's font, as designed.
    const bool isBold = spec.kind == Kind::kBoldLabel || spec.kind == Kind::kBoldField;
    if (spec.kind != Kind::kButton && spec.kind != Kind::kRule) {
      control->setFont(isBold ? bold : font);
    }
    control->setGeometry(spec.geometry);
    if (*spec.accessibleName != '\0') control->setAccessibleName(translated(spec.accessibleName));
    if (*spec.accessibleDescription != '\0') {
      control->setAccessibleDescription(translated(spec.accessibleDescription));
    }
  }
}

}  // namespace tensival
