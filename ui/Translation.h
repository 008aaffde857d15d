// The program's languages: French, its own, which needs no translation, and
// the languages it is translated into, with Qt's own texts (the buttons of
// the message boxes, the fields' context menu) in the same language.
#ifndef TENSIVAL_UI_TRANSLATION_H_
#define TENSIVAL_UI_TRANSLATION_H_

#include <QString>
#include <QStringList>

#include "calc/user_text.h"

class QCoreApplication;

namespace tensival {

// Returns the language the program speaks to a user who reads `languages`,
// most preferred first, as QLocale::uiLanguages() lists them: the first that
// is French or that the program is translated into, as a two-letter code;
// "fr" when none is.
// Example: ProgramLanguage({"de-DE", "en-GB", "fr-FR"}) == "en";
//     ProgramLanguage({"C"}) == "fr".
QString ProgramLanguage(const QStringList &languages);

// Installs into `app` the program's translation into `language` (a code from
// ProgramLanguage) and Qt's own, where Qt's translations are installed
// (Debian's qt6-translations-l10n; beside the program on Windows). Returns
// whether Qt's was found: without it Qt's texts stay in English and nothing
// else changes. French installs Qt's French alone.
// Example: InstallTranslations(app, "fr") makes a field's context menu offer
//     "Co&uper".
bool InstallTranslations(QCoreApplication &app, const QString &language);

// Returns `text` in the language of the installed translation, French
// without one.
// Example: Translated(FormulaCaption(DefaultFormula)) ==
//     "Corrected IOP=0.045*(554-pachymetry)+tonometry" in English.
QString Translated(const UserText &text);

}  // namespace tensival

#endif  // TENSIVAL_UI_TRANSLATION_H_
