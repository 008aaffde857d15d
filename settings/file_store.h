// The formula store outside Windows: one human-readable JSON file per user,
// "Tensival/Tensival.json" in the configuration folder, whose members
// "Calc0", "Calc1" and "Calc2" are the stored values. An organisation's
// formula is a file of the same format in a system configuration folder
// ("Tensival/managed.json", "Tensival/recommended.json").
#ifndef TENSIVAL_SETTINGS_FILE_STORE_H_
#define TENSIVAL_SETTINGS_FILE_STORE_H_

#include <QString>
#include <QStringList>
#include <chrono>

#include "settings/formula_store.h"

namespace tensival {

class FileFormulaStore : public FormulaStore {
 public:
  // Who may have written a file for it to be read.
  enum class Writers {
    kAnyone,
    // Only the administrator: the file and every folder above it, as
    // written and where its links lead, belong to root and are writable by
    // no one else (a folder with the sticky bit, such as /tmp, may be
    // writable by all: no one else can rename or remove what root put in
    // it), and each link on the way belongs to root. So a user can neither
    // put a file of theirs in its place nor change it.
    kAdministrator,
  };

  // `directory` is the configuration folder that holds the "Tensival" folder,
  // and `file_name` the file in it; a save waits up to `lock_timeout` for
  // another running copy's save. A file that `writers` may not have written
  // is not read (see Load).
  explicit FileFormulaStore(QString directory,
                            std::chrono::milliseconds lock_timeout = std::chrono::seconds(10),
                            QString file_name = QStringLiteral("Tensival.json"),
                            Writers writers = Writers::kAnyone);

  // Returns the user's configuration folder: $XDG_CONFIG_HOME, else
  // ~/.config, on Linux; ~/Library/Preferences on macOS.
  // Example: "/home/ana/.config".
  static QString UserDirectory();

  // Returns the system configuration folders, first first: the absolute
  // folders of $XDG_CONFIG_DIRS, each once (compared once cleaned), or
  // "/etc/xdg" when it names none.
  // Example: {"/etc/xdg"}; {"/a", "/b"} for "/a:/a/:/b/../a:/b".
  static QStringList SystemDirectories();

  // Returns the path of the settings file.
  // Example: "/home/ana/.config/Tensival/Tensival.json".
  QString FilePath() const;

  // Reads the file without locking or writing it; since every save replaces
  // the whole file at once, a load sees one save or another, never a mix.
  // A missing file, or one with none of the three members, holds no
  // formula; one that exists but cannot be read or parsed (a link to a
  // missing file included), or that others than the store's writers could
  // have written, fails (kReadFailed, with the file and the reason), so that
  // the built-in formula never silently replaces the user's or the
  // organisation's. Members of another type than string
  // are read as the registry reads values: null and empty arrays or objects
  // as "", others kWrongType.
  LoadedFormula Load() override;

  // Replaces the file once, atomically, holding the whole formula (and any
  // other members the file had), under a lock against other running copies.
  // A damaged file is copied aside as "Tensival.json.damaged" (then
  // ".damaged.2", ...) and stays in place until the new file replaces it. A
  // failed save fails at "Calc0", with the file and the reason, and leaves
  // the file as it was.
  void Save(const FormulaPieces& pieces) override;

 private:
  QString directory_;
  std::chrono::milliseconds lock_timeout_;
  QString file_name_;
  Writers writers_;
};

}  // namespace tensival

#endif  // TENSIVAL_SETTINGS_FILE_STORE_H_
