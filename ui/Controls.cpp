#include "ui/Controls.h"

#include <QFontDatabase>
#include <QLabel>

#include "ui/Entedit.h"

QFont WindowFont() {
  QFont font;
  if (QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))) {
    font.setFamily(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
  }
  // A scalable face draws wider than that bitmap font at the same size; at
  // 10 pixels Liberation Sans writes every caption within the width designed
  // for it.
  font.setStyleHint(QFont::SansSerif);
  font.setFamily(QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"))
                     ? QStringLiteral("Liberation Sans")
                     : QStringLiteral("sans-serif"));
  font.setPixelSize(10);
  return font;
}

QIcon ApplicationIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icons/tensival-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

QFont Bold(QFont font) {
  font.setBold(true);
  return font;
}

QLabel *AddLabel(QWidget *parent, const char *name, const QRect &geometry, const QString &caption,
                 const QFont &font) {
  auto *label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(font);
  // A QLabel underlines its mnemonic only when tied to a buddy, which would
  // make the letter move the focus; rich text underlines it and ties nothing.
  const qsizetype amp = caption.indexOf(u'&');
  if (amp >= 0 && amp + 1 < caption.size()) {
    label->setTextFormat(Qt::RichText);
    label->setText(caption.left(amp).toHtmlEscaped() + QStringLiteral("<u>") +
                   caption.mid(amp + 1, 1).toHtmlEscaped() + QStringLiteral("</u>") +
                   caption.mid(amp + 2).toHtmlEscaped());
  } else {
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
  }
  label->setGeometry(geometry);
  return label;
}

TEnterEdit *AddField(QWidget *parent, const char *name, const QRect &geometry, const QFont &font,
                     const QString &text, const QString &accessibleName) {
  auto *field = new TEnterEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setFont(font);
  field->setGeometry(geometry);
  field->setText(text);
  field->setAccessibleName(accessibleName);
  return field;
}
