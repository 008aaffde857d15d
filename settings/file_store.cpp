#include "settings/file_store.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <variant>

#include "settings/formula_layers.h"

namespace tensival {
namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt's and the system's own reasons come in their own words (Qt's
// translated by Qt's translation), to be shown as they are.
UserText Said(const QString& reason) { return Verbatim(reason.toStdString()); }

UserText SystemSaid(const std::error_code& error) {
  return Said(QString::fromLocal8Bit(error.message()));
}

std::filesystem::path FileSystemPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Far above any formula: a larger file is not one of ours, and is not read
// into memory.
constexpr qint64 kLargestFile = 64 * 1024 * 1024;

// Why a file's members cannot be had, and the value at fault when the fault
// lies inside one.
struct FileFault {
  explicit FileFault(UserText why, std::string value = {})
      : reason(std::move(why)), value_name(std::move(value)) {}

  UserText reason;
  std::string value_name;  // "" for the whole file
};

// Returns the formula value whose text holds bytes that are not UTF-8 when
// that is all that is wrong with the file, or "".
std::string ValueNotUtf8(const QByteArray& bytes) {
  // Decoded leniently, each faulty sequence becomes U+FFFD.
  const QJsonDocument repaired = QJsonDocument::fromJson(QString::fromUtf8(bytes).toUtf8());
  for (const std::string_view name : kFormulaValueNames) {
    if (repaired.object().value(ToQString(name)).toString().contains(QChar::ReplacementCharacter)) {
      return std::string(name);
    }
  }
  return {};
}

UserText NotARegularFile() {
  return Translatable("FileFormulaStore", "ce n'est pas un fichier ordinaire");
}

// The members of the file at `path`, or why they cannot be had.
std::variant<QJsonObject, FileFault> ReadObject(const QString& path) {
  // Only a regular file is read: a FIFO would block the start for ever, and
  // a device such as /dev/zero would fill the memory.
  if (!QFileInfo(path).isFile()) return FileFault{NotARegularFile()};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return FileFault{Said(file.errorString())};
  // Read one byte past the limit, so that a file grown since it was looked
  // at is still caught.
  const QByteArray bytes = file.read(kLargestFile + 1);
  if (file.error() != QFileDevice::NoError) return FileFault{Said(file.errorString())};
  if (bytes.size() > kLargestFile) {
    //: %1 is the largest size read, in mebibytes.
    return FileFault{Translatable("FileFormulaStore", "fichier de plus de %1 Mio")
                         .With({Verbatim(std::to_string(kLargestFile / (1024 * 1024)))})};
  }
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError) {
    //: %1 is what is wrong in the file, %2 where.
    return FileFault{Translatable("FileFormulaStore", "%1 (octet %2)")
                         .With({Said(error.errorString()), Verbatim(std::to_string(error.offset))}),
                     error.error == QJsonParseError::IllegalUTF8String ? ValueNotUtf8(bytes) : ""};
  }
  if (!document.isObject()) {
    return FileFault{Translatable("FileFormulaStore", "pas un objet JSON")};
  }
  return document.object();
}

// Returns the piece a member holds, as a registry reads a value's data, or
// nothing when there is no such member.
std::optional<std::string> ReadPiece(const QJsonValue& value, std::string_view name,
                                     const std::string& place) {
  if (value.isUndefined()) return std::nullopt;
  if (value.isString()) return value.toString().section(QChar(u'\0'), 0, 0).toStdString();
  const bool empty_data = value.isNull() || (value.isArray() && value.toArray().isEmpty()) ||
                          (value.isObject() && value.toObject().isEmpty());
  if (!empty_data) throw SettingsError(SettingsError::Kind::kWrongType, name, place);
  return std::string();
}

[[noreturn]] void SaveFailed(const QString& path, UserText reason) {
  // The whole file is written at once: no one value is at fault.
  throw SettingsError(SettingsError::Kind::kWriteFailed, "",
                      QDir::toNativeSeparators(path).toStdString(), std::move(reason));
}

// Copies the damaged file aside under a name of its own, so that the user's
// earlier formula can still be recovered by hand once the new file replaces
// it.
void CopyDamagedFileAside(const QString& path) {
  QString aside = path + QStringLiteral(".damaged");
  for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n) {
    aside = path + QStringLiteral(".damaged.") + QString::number(n);
  }
  QFile file(path);
  if (!file.copy(aside)) SaveFailed(aside, Said(file.errorString()));
}

UserText LockFailure(QLockFile::LockError error) {
  switch (error) {
    case QLockFile::LockFailedError:
      return Translatable("FileFormulaStore",
                          "une autre copie du programme enregistre en même temps");
    case QLockFile::PermissionError:
      return Translatable("FileFormulaStore",
                          "le verrou ne peut pas être créé (permission refusée)");
    default:
      return Translatable("FileFormulaStore", "le verrou ne peut pas être créé");
  }
}

// Returns the first place on the way to `path` that someone other than
// root could change (see FileFormulaStore::Writers::kAdministrator), or
// nothing.
std::optional<QString> WritableByOthersThanRoot(const QString& path) {
  // Links are looked at themselves on the way as written, and followed on
  // the way to where they lead.
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  const QString target = QFileInfo(absolute).canonicalFilePath();
  for (const auto& [way, follow] : {std::pair{absolute, false}, std::pair{target, true}}) {
    if (way.isEmpty()) return absolute;
    for (QString place = way;; place = QFileInfo(place).path()) {
      struct stat status {};
      const QByteArray name = QFile::encodeName(place);
      if ((follow ? stat(name.constData(), &status) : lstat(name.constData(), &status)) != 0) {
        return place;
      }
      if (status.st_uid != 0) return place;
      const bool others_write = (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
      const bool sticky_folder = S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX) != 0;
      // A link's own mode means nothing; where it leads is looked at.
      if (others_write && !S_ISLNK(status.st_mode) && !(sticky_folder && place != way)) {
        return place;
      }
      if (place == QStringLiteral("/")) break;
    }
  }
  return std::nullopt;
}

}  // namespace

FileFormulaStore::FileFormulaStore(QString directory, std::chrono::milliseconds lock_timeout,
                                   QString file_name, Writers writers)
    : directory_(std::move(directory)),
      lock_timeout_(lock_timeout),
      file_name_(std::move(file_name)),
      writers_(writers) {}

QString FileFormulaStore::UserDirectory() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QStringList FileFormulaStore::SystemDirectories() {
  // Read as every desktop program reads $XDG_CONFIG_DIRS: relative entries
  // are ignored, and none at all means /etc/xdg.
  QStringList directories;
  for (const QString& entry : qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':')) {
    if (QDir::isAbsolutePath(entry)) directories.append(QDir::cleanPath(entry));
  }
  // Sessions often repeat a folder; read twice, its failure would be told
  // twice.
  directories.removeDuplicates();
  if (directories.isEmpty()) directories.append(QStringLiteral("/etc/xdg"));
  return directories;
}

QString FileFormulaStore::FilePath() const {
  return directory_ + QStringLiteral("/Tensival/") + file_name_;
}

LoadedFormula FileFormulaStore::Load() {
  const QString path = FilePath();
  const std::string place = QDir::toNativeSeparators(path).toStdString();
  // Only a file that is not there means that nothing is stored; one that
  // cannot even be looked at (a loop of links, a folder that refuses us)
  // may hold the user's formula.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(FileSystemPath(path), error);
  std::error_code link_error;
  const bool is_link = std::filesystem::is_symlink(FileSystemPath(path), link_error);
  if (status.type() == std::filesystem::file_type::not_found && !is_link) {
    return {DefaultFormula, std::nullopt};
  }
  std::variant<QJsonObject, FileFault> values = FileFault{UserText()};
  if (status.type() == std::filesystem::file_type::not_found) {
    // A share not mounted, say: the formula it holds is not absent.
    values = FileFault{Translatable("FileFormulaStore", "le lien mène à un fichier absent")};
  } else if (error) {
    values = FileFault{SystemSaid(error)};
  } else if (const std::optional<QString> open = writers_ == Writers::kAdministrator
                                                     ? WritableByOthersThanRoot(path)
                                                     : std::nullopt) {
    //: %1 is a file or folder.
    values = FileFault{Translatable("FileFormulaStore",
                                    "%1 n'est pas protégé contre l'écriture : seul "
                                    "l'administrateur (root) doit pouvoir le modifier")
                           .With({Verbatim(QDir::toNativeSeparators(*open).toStdString())})};
  } else {
    values = ReadObject(path);
  }
  if (const FileFault* fault = std::get_if<FileFault>(&values)) {
    return {DefaultFormula, SettingsError(SettingsError::Kind::kReadFailed, fault->value_name,
                                          place, fault->reason)};
  }
  const QJsonObject& members = std::get<QJsonObject>(values);
  return ReadInOrder(place, [&members, &place](std::string_view name) {
    return ReadPiece(members.value(ToQString(name)), name, place);
  });
}

void FileFormulaStore::Save(const FormulaPieces& pieces) {
  const QString path = FilePath();
  std::error_code error;
  std::filesystem::create_directories(FileSystemPath(QFileInfo(path).path()), error);
  if (error) SaveFailed(QFileInfo(path).path(), SystemSaid(error));
  QLockFile lock(path + QStringLiteral(".lock"));
  if (!lock.tryLock(static_cast<int>(lock_timeout_.count()))) {
    SaveFailed(path, LockFailure(lock.error()));
  }

  QJsonObject values;
  if (QFileInfo::exists(path)) {
    // A save writes through a link to its target: whatever is not a regular
    // file (a FIFO, a link to a device) is not ours to replace.
    if (!QFileInfo(path).isFile()) SaveFailed(path, NotARegularFile());
    std::variant<QJsonObject, FileFault> earlier = ReadObject(path);
    if (QJsonObject* object = std::get_if<QJsonObject>(&earlier)) {
      values = std::move(*object);
    } else {
      CopyDamagedFileAside(path);
    }
  }
  for (std::size_t i = 0; i < kFormulaValueNames.size(); ++i) {
    values.insert(ToQString(kFormulaValueNames[i]), ToQString(Piece(pieces, i)));
  }
  // QSaveFile writes a temporary file and renames it over the old one: the
  // one replacement that makes a save whole, even after a crash or a full
  // disk.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    SaveFailed(path, Said(file.errorString()));
  }
  // A write cut short (a full disk) is not reported by Qt, and commit()
  // would then put half a file in place of the whole one: write the rest
  // until it is all written or the system says why it cannot be.
  const QByteArray bytes = QJsonDocument(values).toJson(QJsonDocument::Indented);
  for (qint64 written = 0; written < bytes.size();) {
    const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
    // Left uncommitted, the temporary file is removed with `file`; cancelling
    // would put Qt's own words in place of the system's reason.
    if (count <= 0) SaveFailed(path, Said(file.errorString()));
    written += count;
  }
  if (!file.commit()) SaveFailed(path, Said(file.errorString()));
}

std::unique_ptr<FormulaStore> UserFormulaStore() {
  return std::make_unique<FileFormulaStore>(FileFormulaStore::UserDirectory());
}

OrganisationStores OrganisationFormulaStores() {
  OrganisationStores stores;
  constexpr std::chrono::seconds kNeverSaved{0};
  // The user's environment names the folders: the organisation's own comes
  // first whatever it says, and is read for the mandatory formula even when
  // left out. A root-owned file elsewhere (a mounted stick gives a user
  // one) counts only where the organisation's folder holds none.
  const QString organisation = QStringLiteral("/etc/xdg");
  QStringList directories = FileFormulaStore::SystemDirectories();
  if (directories.removeAll(organisation) > 0) directories.prepend(organisation);
  QStringList mandatory_directories = directories;
  if (!mandatory_directories.contains(organisation)) mandatory_directories.prepend(organisation);
  for (const QString& directory : mandatory_directories) {
    stores.mandatory.push_back(
        std::make_unique<FileFormulaStore>(directory, kNeverSaved, QStringLiteral("managed.json"),
                                           FileFormulaStore::Writers::kAdministrator));
  }
  for (const QString& directory : directories) {
    stores.recommended.push_back(std::make_unique<FileFormulaStore>(
        directory, kNeverSaved, QStringLiteral("recommended.json")));
  }
  for (const auto* layers : {&stores.mandatory, &stores.recommended}) {
    for (const auto& store : *layers) {
      stores.files.push_back(static_cast<const FileFormulaStore&>(*store).FilePath().toStdString());
    }
  }
  return stores;
}

}  // namespace tensival
