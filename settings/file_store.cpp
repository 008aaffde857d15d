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
#include <utility>

namespace tensival {
namespace {

constexpr int kLockTimeoutMs = 10'000;

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<QJsonObject> ReadObject(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  return document.object();
}

// Returns the piece a member holds, as a registry reads a value's data.
std::string ReadPiece(const QJsonValue& value, std::string_view name) {
  if (value.isString()) return value.toString().section(QChar(u'\0'), 0, 0).toStdString();
  const bool empty_data = value.isUndefined() || value.isNull() ||
                          (value.isArray() && value.toArray().isEmpty()) ||
                          (value.isObject() && value.toObject().isEmpty());
  if (!empty_data) throw SettingsError(SettingsError::Kind::kWrongType, name);
  return {};
}

bool SetDamagedFileAside(const QString& path) {
  QString aside = path + QStringLiteral(".damaged");
  for (int n = 2; QFileInfo::exists(aside); ++n) {
    aside = path + QStringLiteral(".damaged.") + QString::number(n);
  }
  return QFile::rename(path, aside);
}

[[noreturn]] void SaveFailed() {
  throw SettingsError(SettingsError::Kind::kWriteFailed, kFormulaValueNames[0]);
}

}  // namespace

FileFormulaStore::FileFormulaStore(QString directory) : directory_(std::move(directory)) {}

QString FileFormulaStore::UserDirectory() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString FileFormulaStore::FilePath() const {
  return directory_ + QStringLiteral("/Tensival/Tensival.json");
}

LoadedFormula FileFormulaStore::Load() {
  const QString path = FilePath();
  if (!QFileInfo::exists(path)) return {DefaultFormula, std::nullopt};
  const std::optional<QJsonObject> values = ReadObject(path);
  return ReadInOrder([&values](std::string_view name) {
    if (!values) throw SettingsError(SettingsError::Kind::kReadFailed, name);
    return ReadPiece(values->value(ToQString(name)), name);
  });
}

void FileFormulaStore::Save(const FormulaPieces& pieces) {
  const QString path = FilePath();
  if (!QDir().mkpath(QFileInfo(path).path())) SaveFailed();
  QLockFile lock(path + QStringLiteral(".lock"));
  if (!lock.tryLock(kLockTimeoutMs)) SaveFailed();

  QJsonObject values;
  if (QFileInfo::exists(path)) {
    std::optional<QJsonObject> earlier = ReadObject(path);
    if (earlier) {
      values = std::move(*earlier);
    } else if (!SetDamagedFileAside(path)) {
      SaveFailed();
    }
  }
  for (std::size_t i = 0; i < kFormulaValueNames.size(); ++i) {
    values.insert(ToQString(kFormulaValueNames[i]), ToQString(Piece(pieces, i)));
  }
  // QSaveFile writes a temporary file and renames it over the old one: the
  // one replacement that makes a save whole, even after a crash or a full
  // disk.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) SaveFailed();
  file.write(QJsonDocument(values).toJson(QJsonDocument::Indented));
  if (!file.commit()) SaveFailed();
}

std::unique_ptr<FormulaStore> UserFormulaStore() {
  return std::make_unique<FileFormulaStore>(FileFormulaStore::UserDirectory());
}

}  // namespace tensival
