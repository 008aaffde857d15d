#include "settings/file_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <thread>

#include "settings/tests/store_contract.h"

namespace tensival {
namespace {

QJsonObject ReadJson(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

class FileStoreFixture : public StoreFixture {
 public:
  SettingsStore& Store() override { return store_; }

  bool KeyExists() override { return QFileInfo::exists(store_.FilePath()); }

  void PutString(std::string_view name, std::string_view raw) override {
    Put(name, QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size())));
  }

  void PutOtherType(std::string_view name, bool with_data) override {
    Put(name, with_data ? QJsonValue(42) : QJsonValue(QJsonValue::Null));
  }

  void BlockKey() override { WriteBytes(dir_.path() + "/Tensival", "a file, not a folder"); }

  QString Path() const { return store_.FilePath(); }
  QString Folder() const { return dir_.path(); }

 private:
  void Put(std::string_view name, const QJsonValue& value) {
    QJsonObject values = ReadJson(store_.FilePath());
    values.insert(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), value);
    WriteBytes(store_.FilePath(), QJsonDocument(values).toJson());
  }

  QTemporaryDir dir_;
  FileSettingsStore store_{dir_.path()};
};

std::unique_ptr<StoreFixture> MakeFileStoreFixture() {
  return std::make_unique<FileStoreFixture>();
}

INSTANTIATE_TEST_SUITE_P(JsonFile, StoreContract, testing::Values(&MakeFileStoreFixture),
                         BackendName);

class FileStore : public testing::Test {
 protected:
  FileStoreFixture fixture_;
  SettingsStore& store_ = fixture_.Store();
};

TEST_F(FileStore, KeepsAReadableJsonFileInTheConfigurationFolder) {
  EXPECT_EQ(fixture_.Path(), fixture_.Folder() + "/Tensival/Tensival.json");
  SaveFormula(store_, FormulaPieces{"0.045*(554-", ")+", "+1"});
  const QJsonObject values = ReadJson(fixture_.Path());
  EXPECT_EQ(values.value("Calc0").toString(), "0.045*(554-");
  EXPECT_EQ(values.value("Calc1").toString(), ")+");
  EXPECT_EQ(values.value("Calc2").toString(), "+1");
  EXPECT_EQ(QDir(fixture_.Folder() + "/Tensival").entryList(QDir::Files),
            QStringList{"Tensival.json"})
      << "no temporary or lock file is left behind";
}

TEST_F(FileStore, UserDirectoryFollowsXdgConfigHome) {
#if defined(Q_OS_LINUX)
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", fixture_.Folder().toUtf8());
  EXPECT_EQ(FileSettingsStore::UserDirectory(), fixture_.Folder());
  qputenv("XDG_CONFIG_HOME", saved);
#else
  GTEST_SKIP() << "XDG_CONFIG_HOME is a Linux convention";
#endif
}

TEST_F(FileStore, DamagedFileIsReportedThenSetAsideBeforeSaving) {
  WriteBytes(fixture_.Path(), "{\"Calc0\": \"0.045*(554-\", ");
  FormulaPieces pieces{"a", "b", "c"};
  try {
    LoadFormula(store_, pieces);
    FAIL() << "a damaged file loaded";
  } catch (const SettingsError& error) {
    EXPECT_STREQ(error.what(), "Echec à l'obtention des données pour 'Calc0'");
  }
  EXPECT_EQ(pieces, (FormulaPieces{"a", "b", "c"}));

  SaveFormula(store_, DefaultFormula);
  QFile aside(fixture_.Path() + ".damaged");
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), "{\"Calc0\": \"0.045*(554-\", ");
  LoadFormula(store_, pieces);
  EXPECT_EQ(pieces, DefaultFormula);

  WriteBytes(fixture_.Path(), "[]");
  SaveFormula(store_, DefaultFormula);
  EXPECT_TRUE(QFileInfo::exists(fixture_.Path() + ".damaged.2")) << "the first one is kept too";
}

TEST_F(FileStore, LoadingNeverWrites) {
  FormulaPieces pieces;
  LoadFormula(store_, pieces);
  EXPECT_FALSE(QFileInfo::exists(fixture_.Folder() + "/Tensival"));
}

TEST_F(FileStore, ConcurrentSavesLeaveOneWholeFormula) {
  const FormulaPieces first{"1*(", ")+", "+1"};
  const FormulaPieces second{"2*(", ")-", "-2"};
  auto save_many = [this](const FormulaPieces& pieces) {
    FileSettingsStore store(fixture_.Folder());
    for (int i = 0; i < 30; ++i) SaveFormula(store, pieces);
  };
  std::thread a(save_many, first);
  std::thread b(save_many, second);
  a.join();
  b.join();
  FormulaPieces loaded;
  LoadFormula(store_, loaded);
  EXPECT_TRUE(loaded == first || loaded == second)
      << loaded.Calc0 << "pachymétrie" << loaded.Calc1 << "tonomètrie" << loaded.Calc2;
}

}  // namespace
}  // namespace tensival
