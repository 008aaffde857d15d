#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <memory>

#include "settings/formula_in_use.h"
#include "settings/formula_layers.h"
#include "settings/formula_store.h"
#include "ui/HelpLauncher.h"
#include "ui/MainWindow.h"
#include "ui/Translation.h"

#ifdef TENSIVAL_STARTUP_PROBE
#include "bench/first_paint.h"
#endif

int main(int argc, char *argv[]) {
#if defined(Q_OS_LINUX)
  // Qt would print a stack of warnings and abort; say it in one line.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    std::fprintf(stderr,
                 "tensival: no display to open the window on; run it in a desktop session, "
                 "or without one as: xvfb-run %s\n",
                 argv[0]);
    return 1;
  }
#endif
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tensival"));
  // Ties the windows to the desktop entry: its name and icon in the task
  // bar, on Wayland as on X11 (whose window class is the name above).
  QGuiApplication::setDesktopFileName(QStringLiteral("org.tensival.Tensival"));

  // The system's language, as for any Qt program: no setting of our own.
  const QString language = tensival::ProgramLanguage(QLocale::system().uiLanguages());
  tensival::InstallTranslations(app, language);

  const std::unique_ptr<tensival::FormulaStore> store = tensival::UserFormulaStore();
  const tensival::OrganisationStores organisation = tensival::OrganisationFormulaStores();
  tensival::FormulaInUse formula(
      tensival::FormulaLayers(tensival::OrganisationStores::Pointers(organisation.mandatory),
                              *store,
                              tensival::OrganisationStores::Pointers(organisation.recommended)),
      organisation.files);
  tensival::MainWindow window(formula, tensival::HelpLauncher::helpPath(language));
#ifdef TENSIVAL_STARTUP_PROBE
  QuitAfterFirstPaint quit(window);
#endif
  window.show();
  return QApplication::exec();
}
