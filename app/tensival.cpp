#include <QApplication>
#include <QLocale>
#include <QStandardPaths>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

#include "settings/formula_in_use.h"
#include "settings/formula_layers.h"
#include "settings/formula_store.h"
#include "ui/HelpLauncher.h"
#include "ui/MainWindow.h"
#include "ui/Translation.h"

#ifdef TENSIVAL_STARTUP_PROBE
#include "bench/first_paint.h"
#endif

namespace {

// Answers --help and --version as desktop programs do, on the terminal and
// without a window, so without a display. Returns the exit status then, or
// nothing when the window is to open: Qt's own options (-platform, say) are
// its to take.
std::optional<int> AnswerCommandLine(int argc, char *argv[]) {
  const auto given = [argc, argv](std::string_view brief, std::string_view full) {
    for (int i = 1; i < argc; ++i) {
      if (argv[i] == brief || argv[i] == full) return true;
    }
    return false;
  };
  const bool help = given("-h", "--help");
  if (!help && !given("-v", "--version")) return std::nullopt;
#if defined(Q_OS_WIN)
  // A program with windows has no console of its own: it writes to the one
  // it was started from, if any.
  if (AttachConsole(ATTACH_PARENT_PROCESS)) std::freopen("CONOUT$", "w", stdout);
#endif
  std::fputs(help ? "Usage: tensival [--help | --version]\n"
                    "Tensival, the eye pressure corrected for corneal thickness: opens its window\n"
                    "when no option is given.\n\n"
                    "  -h, --help     Shows this help.\n"
                    "  -v, --version  Shows the version.\n"
                  : "tensival " TENSIVAL_VERSION "\n",
             stdout);
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char *argv[]) {
  if (const std::optional<int> status = AnswerCommandLine(argc, argv)) return *status;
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
  // Apart from the formula's store: the window's place is no setting of the
  // calculation.
  tensival::MainWindow window(formula, tensival::HelpLauncher::helpPath(language),
                              QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                                  QStringLiteral("/window.ini"));
#ifdef TENSIVAL_STARTUP_PROBE
  QuitAfterFirstPaint quit(window, argc, argv);
#endif
  window.show();
  return QApplication::exec();
}
