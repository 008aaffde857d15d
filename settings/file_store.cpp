#include "settings/file_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <optional>

namespace tensival {
namespace {

constexpr int kLockTimeoutMs = 10'000;

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class FileSettingsKey : public SettingsKey {
 public:
  FileSettingsKey(const QString& path, SettingsStore::Access access)
      : folder_(QFileInfo(path).path()), path_(path), access_(access) {}

  bool OpenKey(std::string_view name, bool create) override {
    if (level_ == Level::kRoot && name == "Software") {
      level_ = Level::kSoftware;
      return true;
    }
    if (level_ != Level::kSoftware || name != "Tensival") return false;
    if (!(create ? OpenForWriting() : OpenForReading())) return false;
    level_ = Level::kTensival;
    return true;
  }

  std::string ReadString(std::string_view name) override {
    if (level_ != Level::kTensival) return {};
    if (!values_) throw SettingsError(SettingsError::Kind::kReadFailed, name);
    const QJsonValue value = values_->value(ToQString(name));
    if (value.isString()) return value.toString().section(QChar(u'\0'), 0, 0).toStdString();
    const bool empty_data = value.isUndefined() || value.isNull() ||
                            (value.isArray() && value.toArray().isEmpty()) ||
                            (value.isObject() && value.toObject().isEmpty());
    if (!empty_data) throw SettingsError(SettingsError::Kind::kWrongType, name);
    return {};
  }

  void WriteString(std::string_view name, std::string_view value) override {
    if (level_ != Level::kTensival || !lock_) {
      throw SettingsError(SettingsError::Kind::kWriteFailed, name);
    }
    QJsonObject changed = *values_;
    changed.insert(ToQString(name), ToQString(value));
    if (!WriteFile(changed)) throw SettingsError(SettingsError::Kind::kWriteFailed, name);
    values_ = changed;
  }

  void CloseKey() override {
    lock_.reset();
    values_.reset();
    level_ = Level::kRoot;
  }

 private:
  enum class Level { kRoot, kSoftware, kTensival };

  // A file that exists but cannot be read or parsed opens all the same, so
  // that its first value read reports the failure instead of the built-in
  // formula silently replacing the user's.
  bool OpenForReading() {
    if (!QFileInfo::exists(path_)) return false;
    values_ = ReadFile();
    return true;
  }

  bool OpenForWriting() {
    if (access_ != SettingsStore::Access::kWrite || !QDir().mkpath(folder_)) return false;
    lock_.emplace(path_ + QStringLiteral(".lock"));
    if (!lock_->tryLock(kLockTimeoutMs)) {
      lock_.reset();
      return false;
    }
    if (QFileInfo::exists(path_)) {
      values_ = ReadFile();
      if (!values_ && !SetDamagedFileAside()) {
        lock_.reset();
        return false;
      }
    }
    if (!values_) {
      values_.emplace();
      if (!WriteFile(*values_)) {
        lock_.reset();
        return false;
      }
    }
    return true;
  }

  std::optional<QJsonObject> ReadFile() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    return document.object();
  }

  bool SetDamagedFileAside() const {
    QString aside = path_ + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(aside); ++n) {
      aside = path_ + QStringLiteral(".damaged.") + QString::number(n);
    }
    return QFile::rename(path_, aside);
  }

  // QSaveFile writes a temporary file and renames it over the old one, so a
  // crash or a full disk never leaves a half-written file.
  bool WriteFile(const QJsonObject& values) const {
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QJsonDocument(values).toJson(QJsonDocument::Indented));
    return file.commit();
  }

  const QString folder_;
  const QString path_;
  const SettingsStore::Access access_;
  Level level_ = Level::kRoot;
  std::optional<QJsonObject> values_;  // empty when the file is unreadable
  std::optional<QLockFile> lock_;      // held while open for writing
};

}  // namespace

FileSettingsStore::FileSettingsStore(QString directory) : directory_(std::move(directory)) {}

QString FileSettingsStore::UserDirectory() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString FileSettingsStore::FilePath() const {
  return directory_ + QStringLiteral("/Tensival/Tensival.json");
}

std::unique_ptr<SettingsKey> FileSettingsStore::Open(Access access) {
  return std::make_unique<FileSettingsKey>(FilePath(), access);
}

std::unique_ptr<SettingsStore> UserSettingsStore() {
  return std::make_unique<FileSettingsStore>(FileSettingsStore::UserDirectory());
}

}  // namespace tensival
