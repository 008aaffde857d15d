// What both windows build their controls with: the window font, and labels
// and fields placed at designed pixel positions.
#ifndef TENSIVAL_UI_CONTROLS_H_
#define TENSIVAL_UI_CONTROLS_H_

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;
class TEnterEdit;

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

// Returns a new label named `name` at `geometry` in `parent`, in `font`. An
// "&" in `caption` underlines the next letter, which is tied to no field;
// screen readers read the caption without it.
// Example: AddLabel(client, "Label6", {160, 35, 14, 13}, "µm", WindowFont()).
QLabel *AddLabel(QWidget *parent, const char *name, const QRect &geometry, const QString &caption,
                 const QFont &font);

// Shows `caption` on `label`, and gives screen readers the same text without
// the "&" of an underlined letter, so that what they read never lags behind
// what the label shows.
// Example: SetCaption(label, "Toc réelle=0.045*(554-pachymétrie)+tonomètrie").
void SetCaption(QLabel *label, const QString &caption);

// Returns a new entry field named `name` at `geometry` in `parent`, in `font`,
// holding `text`, with `accessibleName` and `accessibleDescription` (its
// unit in words, for instance) for screen readers.
// Example: AddField(client, "pacd", {96, 32, 57, 21}, Bold(WindowFont()), "0",
//                   "Pachymétrie, œil droit", "en micromètres").
TEnterEdit *AddField(QWidget *parent, const char *name, const QRect &geometry, const QFont &font,
                     const QString &text, const QString &accessibleName,
                     const QString &accessibleDescription = QString());

#endif  // TENSIVAL_UI_CONTROLS_H_
