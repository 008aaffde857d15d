#include "settings/file_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include "settings/tests/store_contract.h"

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

std::string Native(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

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

  void RemoveValue(std::string_view name) override {
    QJsonObject values = ReadJson(Path());
    values.remove(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    WriteBytes(Path(), QJsonDocument(values).toJson());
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

// The organisation's files in two system folders. Who may write them is
// tested on its own below: these tests may run as any user.
class FileLayersFixture : public LayersFixture {
 public:
  FileLayersFixture() {
    constexpr std::chrono::seconds kNeverSaved{0};
    for (const char* folder : {"/etc1", "/etc2"}) {
      organisation_.mandatory.push_back(std::make_unique<FileFormulaStore>(
          dir_.path() + folder, kNeverSaved, QStringLiteral("managed.json")));
      organisation_.recommended.push_back(std::make_unique<FileFormulaStore>(
          dir_.path() + folder, kNeverSaved, QStringLiteral("recommended.json")));
    }
  }

  FormulaStore& Store(Layer layer) override { return *File(layer); }

  void MakeEmpty(Layer layer) override { WriteBytes(Path(layer), "{\"Other\": 1}"); }

  void Damage(Layer layer) override {
    WriteBytes(Path(layer), "{\"Calc0\": \"1*(\", \"Calc1\": 5, \"Calc2\": \"\"}");
  }

  std::string Place(Layer layer) override { return Native(Path(layer)); }

  FormulaLayers Layers() override {
    return {OrganisationStores::Pointers(organisation_.mandatory), own_,
            OrganisationStores::Pointers(organisation_.recommended)};
  }

 private:
  FileFormulaStore* File(Layer layer) {
    switch (layer) {
      case Layer::kMandatoryMachine:
        return static_cast<FileFormulaStore*>(organisation_.mandatory.at(0).get());
      case Layer::kMandatoryUser:
        return static_cast<FileFormulaStore*>(organisation_.mandatory.at(1).get());
      case Layer::kOwn:
        return &own_;
      case Layer::kRecommendedMachine:
        return static_cast<FileFormulaStore*>(organisation_.recommended.at(0).get());
      case Layer::kRecommendedUser:
        return static_cast<FileFormulaStore*>(organisation_.recommended.at(1).get());
    }
    return nullptr;
  }

  QString Path(Layer layer) { return File(layer)->FilePath(); }

  QTemporaryDir dir_;
  FileFormulaStore own_{dir_.path() + "/home"};
  OrganisationStores organisation_;
};

std::unique_ptr<LayersFixture> MakeFileLayersFixture() {
  return std::make_unique<FileLayersFixture>();
}

INSTANTIATE_TEST_SUITE_P(Stores, LayersContract,
                         testing::Values(Backend<LayersFixture>{"JsonFile",
                                                                &MakeFileLayersFixture}),
                         BackendName<LayersFixture>);

TEST(FileLayers, SystemFoldersAreTheAbsoluteOnesOfXdgConfigDirsEachOnceElseEtcXdg) {
  const QByteArray earlier = qgetenv("XDG_CONFIG_DIRS");
  for (const auto& [variable, expected] :
       {std::pair{"/a:relative::/b/", QStringList{"/a", "/b"}},
        std::pair{"/a:/a/:/a/x/..:/b:/a", QStringList{"/a", "/b"}},
        std::pair{"", QStringList{"/etc/xdg"}}, std::pair{"relative", QStringList{"/etc/xdg"}}}) {
    qputenv("XDG_CONFIG_DIRS", variable);
    EXPECT_EQ(FileFormulaStore::SystemDirectories(), expected) << variable;
  }
  qputenv("XDG_CONFIG_DIRS", earlier);
}

// The user's environment names the folders, but can neither leave out the
// organisation's own for the mandatory formula nor put another before it.
TEST(FileLayers, EtcXdgComesFirstAndIsAlwaysLookedInForTheMandatoryFormula) {
  const struct {
    const char* variable;
    QStringList mandatory;
    QStringList recommended;
  } cases[] = {
      {"/a:/a/:/b",
       {"/etc/xdg/Tensival/managed.json", "/a/Tensival/managed.json", "/b/Tensival/managed.json"},
       {"/a/Tensival/recommended.json", "/b/Tensival/recommended.json"}},
      {"/a:/etc/xdg/:/b",
       {"/etc/xdg/Tensival/managed.json", "/a/Tensival/managed.json", "/b/Tensival/managed.json"},
       {"/etc/xdg/Tensival/recommended.json", "/a/Tensival/recommended.json",
        "/b/Tensival/recommended.json"}},
  };
  const auto paths = [](const std::vector<std::unique_ptr<FormulaStore>>& layer) {
    QStringList paths;
    for (const auto& store : layer) paths << static_cast<FileFormulaStore&>(*store).FilePath();
    return paths;
  };
  const QByteArray earlier = qgetenv("XDG_CONFIG_DIRS");
  for (const auto& c : cases) {
    qputenv("XDG_CONFIG_DIRS", c.variable);
    const OrganisationStores stores = OrganisationFormulaStores();
    EXPECT_EQ(paths(stores.mandatory), c.mandatory) << c.variable;
    EXPECT_EQ(paths(stores.recommended), c.recommended) << c.variable;
    EXPECT_EQ(stores.files.size(), std::size_t(c.mandatory.size() + c.recommended.size()));
  }
  qputenv("XDG_CONFIG_DIRS", earlier);
}

// A mandatory file counts only where no one but root could have put it or
// changed it; otherwise it is told, with the place at fault, and not read.
// Not as root, nothing the test makes belongs to root: then the file itself
// is at fault in every case.
TEST(FileLayers, MandatoryFileThatOthersThanRootCouldWriteIsRefused) {
  const bool root = geteuid() == 0;
  struct Case {
    const char* what;
    mode_t folder_mode;
    mode_t file_mode;
    const char* at_fault;  // under the temporary folder; none: read
  };
  const Case cases[] = {
      {"root's alone", 0755, 0644, nullptr},
      {"a folder its group may write", 0775, 0644, "/etc/Tensival"},
      // No one else can rename or remove what root put in it.
      {"a folder all may write, sticky", 01777, 0644, nullptr},
      {"a file all may write", 0755, 0646, "/etc/Tensival/managed.json"},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/etc/Tensival/managed.json";
    WriteBytes(file, R"({"Calc0": "2*", "Calc1": "+", "Calc2": ""})");
    ASSERT_EQ(chmod(QFile::encodeName(dir.path() + "/etc/Tensival").constData(), c.folder_mode), 0);
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), c.file_mode), 0);
    FileFormulaStore store(dir.path() + "/etc", std::chrono::seconds(0),
                           QStringLiteral("managed.json"),
                           FileFormulaStore::Writers::kAdministrator);
    const LoadedFormula loaded = store.Load();
    const QString at_fault = !root ? file : c.at_fault ? dir.path() + c.at_fault : QString();
    if (at_fault.isEmpty()) {
      EXPECT_EQ(ErrorOf(loaded), "") << c.what;
      EXPECT_EQ(loaded.pieces, (FormulaPieces{"2*", "+", ""})) << c.what;
    } else {
      EXPECT_EQ(ErrorOf(loaded), "Echec à l'obtention des données dans " + Native(file) + " : " +
                                     Native(at_fault) +
                                     " n'est pas protégé contre l'écriture : seul "
                                     "l'administrateur (root) doit pouvoir le modifier")
          << c.what;
      EXPECT_EQ(loaded.pieces, DefaultFormula) << c.what;
    }
  }
}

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

TEST_F(FileStore, DamagedFileIsReportedThenCopiedAsideBeforeSaving) {
  WriteBytes(fixture_.Path(), "{\"Calc0\": \"0.045*(554-\", ");
  const LoadedFormula loaded = store_.Load();
  ASSERT_TRUE(loaded.error.has_value()) << "a damaged file loaded";
  EXPECT_PRED2(StartsWith, loaded.error->what(),
               "Echec à l'obtention des données dans " + Native(fixture_.Path()) + " : ");
  EXPECT_EQ(loaded.pieces, DefaultFormula);

  store_.Save(DefaultFormula);
  QFile aside(fixture_.Path() + ".damaged");
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), "{\"Calc0\": \"0.045*(554-\", ");
  EXPECT_EQ(store_.Load().pieces, DefaultFormula);

  WriteBytes(fixture_.Path(), "[]");
  store_.Save(DefaultFormula);
  EXPECT_TRUE(QFileInfo::exists(fixture_.Path() + ".damaged.2")) << "the first one is kept too";
}

// A fault inside one value names it; one of the whole file names none.
TEST_F(FileStore, FaultInsideAValueNamesItAndAFaultOfTheFileNamesNone) {
  const std::string place = Native(fixture_.Path());
  WriteBytes(fixture_.Path(),
             "{\"Calc0\": \"0.045*(554-\", \"Calc1\": \")+\", \"Calc2\": \"+\xff\"}");
  EXPECT_PRED2(StartsWith, ErrorOf(store_.Load()),
               "Echec à l'obtention des données pour 'Calc2' dans " + place + " : ");
  WriteBytes(fixture_.Path(), "{\"Calc0\": \"0.045*(554-\", \"Calc1\": \")+\"} {}");
  EXPECT_PRED2(StartsWith, ErrorOf(store_.Load()),
               "Echec à l'obtention des données dans " + place + " : ");
}

#if defined(Q_OS_UNIX)
// Saves `pieces`, long enough to be cut short by a file-size limit as by a
// full disk; returns the error.
std::string SaveCutShort(FormulaStore& store) {
  const std::string long_piece(8192, '1');
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return "getrlimit failed";
  const rlimit saved = limit;
  limit.rlim_cur = 4096;
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return "setrlimit failed";
  std::string error = ErrorOf([&] { store.Save({long_piece, ")+", ""}); });
  setrlimit(RLIMIT_FSIZE, &saved);
  return error;
}

// Half a file must never replace the whole one.
TEST_F(FileStore, SaveCutShortLeavesTheFormulaStoredBefore) {
  store_.Save({"1*(", ")+", "+1"});
  // The system's own reason, as a full disk gives its own.
  EXPECT_EQ(SaveCutShort(store_), "Echec à la définition des données dans " +
                                      Native(fixture_.Path()) + " : File too large");
  const LoadedFormula loaded = store_.Load();
  EXPECT_EQ(ErrorOf(loaded), "");
  EXPECT_EQ(loaded.pieces, (FormulaPieces{"1*(", ")+", "+1"}));
}

// A save that fails once the damaged file is copied aside leaves the
// damaged file where it was: the next start reports it again rather than
// silently using the built-in formula.
TEST_F(FileStore, DamagedFileStaysInPlaceWhenTheSaveFails) {
  const QByteArray damaged = "{\"Calc0\": \"1*(";
  WriteBytes(fixture_.Path(), damaged);
  EXPECT_PRED2(StartsWith, SaveCutShort(store_),
               "Echec à la définition des données dans " + Native(fixture_.Path()) + " : ");
  QFile file(fixture_.Path());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the damaged file is gone";
  EXPECT_EQ(file.readAll(), damaged);
  EXPECT_TRUE(store_.Load().error.has_value()) << "the next start would not report it";
}

// Only a regular file of a plausible size is read: a FIFO would block the
// start for ever and a link to a device could fill the memory. Each is
// reported and the built-in formula used; a save replaces only a regular
// file, never what is not one, through a link or not.
TEST_F(FileStore, WhatIsNotARegularFileOfAPlausibleSizeIsReportedNotRead) {
  QDir().mkpath(fixture_.Folder() + "/Tensival");
  const std::string place = Native(fixture_.Path());
  const std::string not_regular = " : ce n'est pas un fichier ordinaire";
  const QString fifo = fixture_.Folder() + "/fifo";
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  enum class Save { kRefused, kReplaces, kNotTried };
  struct Case {
    const char* what;
    std::function<bool()> make;
    std::string reason;
    // A save through a link to a device would replace the device itself were
    // it not refused: it is tried only through a link to the test's FIFO.
    Save save;
  };
  const Case cases[] = {
      {"a FIFO",
       [&] {
         return QFile::rename(fifo, fixture_.Path()) &&
                mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0;
       },
       not_regular, Save::kRefused},
      {"a link to a FIFO", [&] { return QFile::link(fifo, fixture_.Path()); }, not_regular,
       Save::kRefused},
      {"a link to /dev/zero", [&] { return QFile::link("/dev/zero", fixture_.Path()); },
       not_regular, Save::kNotTried},
      {"a file of 64 MiB and one byte",
       [&] {
         QFile file(fixture_.Path());
         return file.open(QIODevice::WriteOnly) && file.resize(64 * 1024 * 1024 + 1);
       },
       " : fichier de plus de 64 Mio", Save::kReplaces},
  };
  for (const Case& c : cases) {
    QFile::remove(fixture_.Path());
    ASSERT_TRUE(c.make()) << c.what;
    const LoadedFormula loaded = store_.Load();
    EXPECT_EQ(ErrorOf(loaded), "Echec à l'obtention des données dans " + place + c.reason)
        << c.what;
    EXPECT_EQ(loaded.pieces, DefaultFormula) << c.what;
    if (c.save == Save::kNotTried) continue;
    const std::string saved = ErrorOf([&] { store_.Save({"1*(", ")+", "+1"}); });
    if (c.save == Save::kReplaces) {
      EXPECT_EQ(saved, "") << c.what;
      EXPECT_EQ(store_.Load().pieces, (FormulaPieces{"1*(", ")+", "+1"})) << c.what;
    } else {
      EXPECT_EQ(saved, "Echec à la définition des données dans " + place + not_regular) << c.what;
      EXPECT_FALSE(QFileInfo(fixture_.Path()).isFile()) << c.what << " was replaced";
      EXPECT_FALSE(QFileInfo(fifo).isFile()) << c.what << ": the FIFO was replaced";
    }
  }
}

// Only a file that is not there means that nothing is stored; one that
// cannot even be looked at may hold the user's formula.
TEST_F(FileStore, FileThatCannotBeLookedAtIsReportedNotTakenForNone) {
  QDir().mkpath(fixture_.Folder() + "/Tensival");
  ASSERT_TRUE(QFile::link("Tensival.json", fixture_.Path()));  // a loop of one link
  const LoadedFormula loaded = store_.Load();
  EXPECT_PRED2(StartsWith, ErrorOf(loaded),
               "Echec à l'obtention des données dans " + Native(fixture_.Path()) + " : ");
  EXPECT_EQ(loaded.pieces, DefaultFormula);
  // A link to a share not mounted.
  ASSERT_TRUE(QFile::remove(fixture_.Path()));
  ASSERT_TRUE(QFile::link(fixture_.Folder() + "/absent/Tensival.json", fixture_.Path()));
  EXPECT_EQ(ErrorOf(store_.Load()), "Echec à l'obtention des données dans " +
                                        Native(fixture_.Path()) +
                                        " : le lien mène à un fichier absent");
}
#endif

// Two running copies take turns: a save waits for the other's lock, and
// fails without touching the file when it is not released in time.
TEST_F(FileStore, SaveWaitsForTheLockThenFailsLeavingTheFileUnchanged) {
  store_.Save(DefaultFormula);
  QFile before(fixture_.Path());
  ASSERT_TRUE(before.open(QIODevice::ReadOnly));
  const QByteArray saved = before.readAll();

  QLockFile other(fixture_.Path() + ".lock");
  ASSERT_TRUE(other.tryLock(0));
  FileFormulaStore store(fixture_.Folder(), std::chrono::milliseconds(100));
  EXPECT_PRED2(StartsWith, ErrorOf([&] {
                 store.Save({"1*(", ")+", "+1"});
               }),
               "Echec à la définition des données dans " + Native(fixture_.Path()) + " : ");
  QFile after(fixture_.Path());
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), saved);

  other.unlock();
  store.Save({"1*(", ")+", "+1"});
  EXPECT_EQ(store.Load().pieces, (FormulaPieces{"1*(", ")+", "+1"}));
}

// Another running copy starting while this one saves must read either
// formula, never the pieces of one mixed with the other's. The saves go on
// until the loads have seen each formula many times, so that they really
// ran among the saves.
TEST_F(FileStore, LoadsDuringSavesSeeWholeFormulas) {
  const FormulaPieces first{"1*(", ")+", "+1"};
  const FormulaPieces second{"2*(", ")-", "-2"};
  constexpr int kEnough = 20;
  store_.Save(first);
  std::atomic<int> seen_first = 0;
  std::atomic<int> seen_second = 0;
  std::atomic<bool> saving = true;
  std::thread saver([&] {
    FileFormulaStore store(fixture_.Folder());
    for (int i = 0; i < 20'000 && (seen_first < kEnough || seen_second < kEnough); ++i) {
      store.Save(i % 2 == 0 ? second : first);
    }
    saving = false;
  });
  int loads = 0;
  int mixed = 0;
  FileFormulaStore reader(fixture_.Folder());
  while (saving) {
    const LoadedFormula loaded = reader.Load();
    ++loads;
    if (!loaded.error && loaded.pieces == first) {
      ++seen_first;
    } else if (!loaded.error && loaded.pieces == second) {
      ++seen_second;
    } else {
      ++mixed;
    }
  }
  saver.join();
  EXPECT_EQ(mixed, 0) << "out of " << loads << " loads";
  EXPECT_GE(seen_first, kEnough) << "the loads did not run among the saves";
  EXPECT_GE(seen_second, kEnough) << "the loads did not run among the saves";
}

}  // namespace
}  // namespace tensival
