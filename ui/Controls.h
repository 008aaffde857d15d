// What both windows build their controls with: the window font, and a table
// of labels, fields and buttons placed at designed pixel positions.
#ifndef TENSIVAL_UI_CONTROLS_H_
#define TENSIVAL_UI_CONTROLS_H_

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>
#include <QWidget>
#include <span>

class QLabel;

namespace tensival {

// Returns the windows' font: "MS Sans Serif" at 11 pixels (8 points at
// 96 dpi) where it exists, else "Liberation Sans" at 10 pixels, which writes
// text about as wide, else the default sans-serif face at 10 pixels.
// Example: WindowFont().family() == "Liberation Sans" on Debian.
QFont WindowFont();

// Returns the windows' icon, an eye whose iris is a pressure gauge, in the
// sizes from 16 to 64 pixels.
// Example: ApplicationIcon().availableSizes().size() == 5.
QIcon ApplicationIcon();

// Returns `font` in bold.
// Example: Bold(WindowFont()).bold() is true.
QFont Bold(QFont font);

// Returns the contrast ratio of `a` and `b` as WCAG 2 defines it, from 1 (the
// same luminance) to 21 (black and white).
// Example: ContrastRatio(Qt::red, Qt::white) is about 4.0.
double ContrastRatio(const QColor &a, const QColor &b);

// The contrast that small text needs against its background.
inline constexpr double kReadableContrast = 4.5;

// Returns the red nearest to pure red that reaches kReadableContrast against
// `background`: darker on a light background, lighter on a dark one.
// Example: ReadableRed(Qt::white) is a dark red, about #E00000 or darker.
QColor ReadableRed(const QColor &background);

// Shows `caption` on `label`, and gives screen readers the same text without
// the "&" of an underlined letter, so that what they read never lags behind
// what the label shows.
// Example: SetCaption(label, "Toc réelle=0.045*(554-pachymétrie)+tonomètrie").
void SetCaption(QLabel *label, const QString &caption);

// One control of a window as designed: what it is, the name the program and
// the tests find it by, its place in pixels, its text, and what a screen
// reader says of it besides its text. The texts are French, marked for
// translation with QT_TRANSLATE_NOOP in the window's context.
struct ControlSpec {
  enum class Kind {
    kLabel,  // An "&" in its text underlines the next letter, tied to no field.
    kBoldLabel,
    kField,  // An EntryField holding the text.
    kBoldField,
    kButton,      // Never the default button: Enter in a field moves on.
    kRule,        // A raised line between groups of controls.
    kStatusLine,  // A StatusLine, hidden until it has something to say.
  };
  Kind kind;
  const char *name;
  QRect geometry;
  const char *text = "";  // UTF-8
  const char *accessibleName = "";
  const char *accessibleDescription = "";
};

// Builds `controls` in `parent`, in the window font `font`, in the order of
// the table, which is also the order of the tab key among fields and buttons.
// Their texts are translated in `context`, the window's class name.
// Example: constexpr ControlSpec kUnit[] = {
//              {ControlSpec::Kind::kLabel, "rightPachymetryUnit", {160, 35, 14, 13}, "µm"}};
//          AddControls(client, kUnit, WindowFont(), metaObject()->className());
void AddControls(QWidget *parent, std::span<const ControlSpec> controls, const QFont &font,
                 const char *context);

// Returns the child of `parent` named `name`, which AddControls built as a T.
// Example: Control<EntryField>(client, "rightPachymetry").
template <class T>
T *Control(const QWidget *parent, const char *name) {
  T *control = parent->findChild<T *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
  Q_ASSERT(control != nullptr);
  return control;
}

}  // namespace tensival

#endif  // TENSIVAL_UI_CONTROLS_H_
