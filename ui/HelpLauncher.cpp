#include "ui/HelpLauncher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "ui/Messages.h"
#include "ui/Translation.h"

#if defined(Q_OS_WIN)
// shellapi.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <optional>

#include "settings/windows_text.h"
#endif

namespace tensival {

namespace {

#if defined(Q_OS_WIN)
// Why the shell cannot open `path`, in its own words; nothing when it knows
// a program for it, and so no reason. Qt keeps the reason of a failed open to
// itself; asking which program would open the file starts nothing and meets
// the same faults (a path too long, no program for the file's kind).
std::optional<UserText> ShellOpenFault(const QString &path) {
  wchar_t program[MAX_PATH] = {};
  SetLastError(ERROR_SUCCESS);
  const auto status = reinterpret_cast<INT_PTR>(
      FindExecutableW(reinterpret_cast<const wchar_t *>(path.utf16()), nullptr, program));
  if (status > 32) return std::nullopt;
  if (const DWORD detail = GetLastError(); detail != ERROR_SUCCESS) return SystemMessage(detail);
  // The shell's own codes, where they are not the system's.
  switch (status) {
    case 0:  // the system is out of memory or resources
      return SystemMessage(ERROR_OUTOFMEMORY);
    case SE_ERR_NOASSOC:
    case SE_ERR_ASSOCINCOMPLETE:
      return SystemMessage(ERROR_NO_ASSOCIATION);
    case SE_ERR_SHARE:
      return SystemMessage(ERROR_SHARING_VIOLATION);
    case SE_ERR_DDETIMEOUT:
    case SE_ERR_DDEFAIL:
    case SE_ERR_DDEBUSY:
      return SystemMessage(ERROR_DDE_FAIL);
    case SE_ERR_DLLNOTFOUND:
      return SystemMessage(ERROR_DLL_NOT_FOUND);
    default:
      return SystemMessage(static_cast<DWORD>(status));
  }
}
#endif

}  // namespace

QString HelpLauncher::helpPath(const QString &language) {
  const bool french = language == QLatin1String("fr");
#if defined(Q_OS_WIN)
  const QString page =
      french ? QStringLiteral("/tensival.chm") : QStringLiteral("/tensival_%1.chm").arg(language);
#else
  // Few systems but Windows have a viewer for compiled help: the same pages
  // are shipped as HTML, with the program's data.
  const QString page = QStringLiteral("/" TENSIVAL_HELP_FROM_PROGRAM "/") +
                       (french ? QString() : language + u'/') + QStringLiteral("index.html");
#endif
  // Clean, so that the browser shows the page's own path rather than one
  // through "bin/..".
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + page);
}

void HelpLauncher::open() const {
  const QString shown = QDir::toNativeSeparators(QDir::cleanPath(helpPage_));
  if (!QFileInfo(helpPage_).isFile()) {
    messages_.inform(
        QCoreApplication::translate("tensival::MainWindow", "L'aide est introuvable : %1")
            .arg(shown));
    return;
  }
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(helpPage_))) return;
#if defined(Q_OS_WIN)
  if (const auto fault = ShellOpenFault(shown)) {
    //: %2 is what Windows said, a sentence of its own.
    messages_.inform(
        QCoreApplication::translate("tensival::MainWindow",
                                    "L'aide n'a pas pu être ouverte : %1\nWindows : %2")
            .arg(shown, Translated(*fault)));
    return;
  }
#endif
  // Elsewhere the desktop's opener gives no reason: none is guessed.
  messages_.inform(
      QCoreApplication::translate("tensival::MainWindow", "L'aide n'a pas pu être ouverte : %1")
          .arg(shown));
}

}  // namespace tensival
