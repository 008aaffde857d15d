// The settings store outside Windows: one human-readable JSON file per user,
// following the registry's model. The configuration folder stands for the key
// "Software" and always exists; the file "Tensival/Tensival.json" below it is
// the key "Tensival", and its members are the values.
#ifndef TENSIVAL_SETTINGS_FILE_STORE_H_
#define TENSIVAL_SETTINGS_FILE_STORE_H_

#include <QString>

#include "settings/formula_store.h"

namespace tensival {

class FileSettingsStore : public SettingsStore {
 public:
  // `directory` is the configuration folder that holds the "Tensival" folder.
  explicit FileSettingsStore(QString directory);

  // Returns the user's configuration folder: $XDG_CONFIG_HOME, else
  // ~/.config, on Linux; ~/Library/Preferences on macOS.
  // Example: "/home/ana/.config".
  static QString UserDirectory();

  // Returns the path of the settings file.
  // Example: "/home/ana/.config/Tensival/Tensival.json".
  QString FilePath() const;

  // Opening "Tensival" with kWrite locks the file against other running
  // copies until the key is closed, and sets a damaged file aside under
  // "Tensival.json.damaged" (then ".damaged.2", ...) instead of overwriting
  // it. Every written value replaces the file atomically.
  std::unique_ptr<SettingsKey> Open(Access access) override;

 private:
  QString directory_;
};

}  // namespace tensival

#endif  // TENSIVAL_SETTINGS_FILE_STORE_H_
