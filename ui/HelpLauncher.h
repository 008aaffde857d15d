// The help command: opens the help page installed with the program in the
// desktop's viewer, and says so when it cannot.
#ifndef TENSIVAL_UI_HELPLAUNCHER_H_
#define TENSIVAL_UI_HELPLAUNCHER_H_

#include <QString>

namespace tensival {

class Messages;

class HelpLauncher {
 public:
  // Returns the help page in `language` (a code from ProgramLanguage)
  // installed with the program: "tensival.chm" (French) or
  // "tensival_<language>.chm" beside the executable on Windows, elsewhere
  // the HTML page in the data folder, "index.html" or "<language>/index.html",
  // reached from the executable's folder as the install folders lay it out
  // (the build tree is laid out alike), as a clean absolute path.
  // Example: HelpLauncher::helpPath("en") ==
  //     "/usr/share/tensival/help/en/index.html".
  static QString helpPath(const QString &language = QStringLiteral("fr"));

  // Opens `helpPage` from now on, and says through `messages` when it
  // cannot; `messages` must outlive it.
  HelpLauncher(const QString &helpPage, Messages &messages)
      : helpPage_(helpPage), messages_(messages) {}

  // Opens the help page; a page that is not a regular file, or that the
  // desktop cannot open, is told in a message that names it (with Windows'
  // reason on Windows).
  void open() const;

 private:
  const QString helpPage_;
  Messages &messages_;
};

}  // namespace tensival

#endif  // TENSIVAL_UI_HELPLAUNCHER_H_
