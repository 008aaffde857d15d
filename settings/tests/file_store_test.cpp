#include "settings/file_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <atomic>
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

class FileStoreFixture : public StoredValuesFixture {
 public:
  FormulaStore& Store() override { return store_; }

  bool KeyExists() override { return QFileInfo::exists(Folder() + "/Tensival"); }

  void DamageValue(std::string_view name) override { PutOtherType(name, true); }

  void BlockSaving() override { WriteBytes(Folder() + "/Tensival", "a file, not a folder"); }

  void PutString(std::string_view name, std::string_view raw) override {
    Put(name, QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size())));
  }

  void PutOtherType(std::string_view name, bool with_data) override {
    Put(name, with_data ? QJsonValue(42) : QJsonValue(QJsonValue::Null));
  }

  QString Path() const { return store_.FilePath(); }
  QString Folder() const { return dir_.path(); }

 private:
  void Put(std::string_view name, const QJsonValue& value) {
    QJsonObject values = ReadJson(Path());
    values.insert(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), value);
    WriteBytes(Path(), QJsonDocument(values).toJson());
  }

  QTemporaryDir dir_;
  FileFormulaStore store_{dir_.path()};
};

template <class Fixture>
std::unique_ptr<Fixture> MakeFileStoreFixture() {
  return std::make_unique<FileStoreFixture>();
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract,
                         testing::Values(Backend<StoreFixture>{
                             "JsonFile", &MakeFileStoreFixture<StoreFixture>}),
                         BackendName<StoreFixture>);
INSTANTIATE_TEST_SUITE_P(Stores, StoredValuesContract,
                         testing::Values(Backend<StoredValuesFixture>{
                             "JsonFile", &MakeFileStoreFixture<StoredValuesFixture>}),
                         BackendName<StoredValuesFixture>);

class FileStore : public testing::Test {
 protected:
  FileStoreFixture fixture_;
  FormulaStore& store_ = fixture_.Store();
};

TEST_F(FileStore, KeepsAReadableJsonFileInTheConfigurationFolder) {
  EXPECT_EQ(fixture_.Path(), fixture_.Folder() + "/Tensival/Tensival.json");
  store_.Save({"0.045*(554-", ")+", "+1"});
  const QJsonObject values = ReadJson(fixture_.Path());
  EXPECT_EQ(values.value("Calc0").toString(), "0.045*(554-");
  EXPECT_EQ(values.value("Calc1").toString(), ")+");
  EXPECT_EQ(values.value("Calc2").toString(), "+1");
  EXPECT_EQ(QDir(fixture_.Folder() + "/Tensival").entryList(QDir::Files),
            QStringList{"Tensival.json"})
      << "no temporary or lock file is left behind";
}

TEST_F(FileStore, SavingKeepsTheFileOtherMembers) {
  fixture_.PutString("Presets", "kept");
  store_.Save(DefaultFormula);
  EXPECT_EQ(ReadJson(fixture_.Path()).value("Presets").toString(), "kept");
}

TEST_F(FileStore, UserDirectoryFollowsXdgConfigHome) {
#if defined(Q_OS_LINUX)
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", fixture_.Folder().toUtf8());
  EXPECT_EQ(FileFormulaStore::UserDirectory(), fixture_.Folder());
  qputenv("XDG_CONFIG_HOME", saved);
#else
  GTEST_SKIP() << "XDG_CONFIG_HOME is a Linux convention";
#endif
}

TEST_F(FileStore, DamagedFileIsReportedThenSetAsideBeforeSaving) {
  WriteBytes(fixture_.Path(), "{\"Calc0\": \"0.045*(554-\", ");
  const LoadedFormula loaded = store_.Load();
  ASSERT_TRUE(loaded.error.has_value()) << "a damaged file loaded";
  EXPECT_STREQ(loaded.error->what(), "Echec à l'obtention des données pour 'Calc0'");
  EXPECT_EQ(loaded.pieces, FormulaPieces{});

  store_.Save(DefaultFormula);
  QFile aside(fixture_.Path() + ".damaged");
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), "{\"Calc0\": \"0.045*(554-\", ");
  EXPECT_EQ(store_.Load().pieces, DefaultFormula);

  WriteBytes(fixture_.Path(), "[]");
  store_.Save(DefaultFormula);
  EXPECT_TRUE(QFileInfo::exists(fixture_.Path() + ".damaged.2")) << "the first one is kept too";
}

// Another running copy starting while this one saves must read either
// formula, never the pieces of one mixed with the other's.
TEST_F(FileStore, LoadsDuringSavesSeeWholeFormulas) {
  const FormulaPieces first{"1*(", ")+", "+1"};
  const FormulaPieces second{"2*(", ")-", "-2"};
  store_.Save(first);
  std::atomic<bool> saving = true;
  std::thread saver([&] {
    FileFormulaStore store(fixture_.Folder());
    for (int i = 0; i < 300; ++i) store.Save(i % 2 == 0 ? second : first);
    saving = false;
  });
  int loads = 0;
  int mixed = 0;
  FileFormulaStore reader(fixture_.Folder());
  while (saving) {
    const LoadedFormula loaded = reader.Load();
    ++loads;
    if (loaded.error || (loaded.pieces != first && loaded.pieces != second)) ++mixed;
  }
  saver.join();
  EXPECT_EQ(mixed, 0) << "out of " << loads << " loads";
}

}  // namespace
}  // namespace tensival
