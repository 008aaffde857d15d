// Qt's own texts (the fields' context menu, the standard buttons) in French,
// like the program's.
#ifndef TENSIVAL_UI_TRANSLATION_H_
#define TENSIVAL_UI_TRANSLATION_H_

class QCoreApplication;

namespace tensival {

// Installs Qt's French translation into `app`, where Qt's translations are
// installed (Debian's qt6-translations-l10n). Returns whether it was found;
// without it Qt's texts stay in English and nothing else changes.
// Example: InstallQtFrench(app) makes a field's context menu offer "Co&uper".
bool InstallQtFrench(QCoreApplication &app);

}  // namespace tensival

#endif  // TENSIVAL_UI_TRANSLATION_H_
