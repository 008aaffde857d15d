#include "settings/policy_watch.h"

#include <QCoreApplication>
#include <QTimer>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#endif

namespace tensival {

namespace {

// Long enough for an editor's save or a configuration tool's write to end,
// short enough to feel immediate.
constexpr int kSettleMilliseconds = 300;

}  // namespace

PolicyWatch::PolicyWatch(const QStringList &files, QObject *parent) : QObject(parent) {
  settle_ = new QTimer(this);
  settle_->setSingleShot(true);
  settle_->setInterval(kSettleMilliseconds);
  connect(settle_, &QTimer::timeout, this, &PolicyWatch::changed);
#if defined(Q_OS_WIN)
  Q_UNUSED(files);
  QCoreApplication::instance()->installNativeEventFilter(this);
#else
  files_ = files;
  if (files_.isEmpty()) return;
  watcher_ = new QFileSystemWatcher(this);
  const auto seen = [this] {
    // A file replaced by a rename is no longer watched, and a new folder
    // is not yet: watch again what is there now.
    watchPaths();
    settle_->start();
  };
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, seen);
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, seen);
  watchPaths();
#endif
}

PolicyWatch::~PolicyWatch() { QCoreApplication::instance()->removeNativeEventFilter(this); }

bool PolicyWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
#if defined(Q_OS_WIN)
  if (eventType != "windows_generic_MSG") return false;
  const MSG *msg = static_cast<const MSG *>(message);
  // lParam names the area of settings that changed; Group Policy says
  // "Policy" after it has written the registry.
  if (msg->message == WM_SETTINGCHANGE && msg->lParam != 0 &&
      lstrcmpiW(reinterpret_cast<LPCWSTR>(msg->lParam), L"Policy") == 0) {
    settle_->start();
  }
#else
  Q_UNUSED(eventType);
  Q_UNUSED(message);
#endif
  return false;
}

#if !defined(Q_OS_WIN)
void PolicyWatch::watchPaths() {
  QStringList paths;
  for (const QString &file : files_) {
    if (QFileInfo::exists(file)) paths.append(file);
    QDir folder = QFileInfo(file).dir();
    while (!folder.exists() && !folder.isRoot()) folder.setPath(QFileInfo(folder.path()).path());
    paths.append(folder.path());
  }
  paths.removeDuplicates();
  const QStringList watched = watcher_->files() + watcher_->directories();
  QStringList added;
  for (const QString &path : paths) {
    if (!watched.contains(path)) added.append(path);
  }
  if (!added.isEmpty()) watcher_->addPaths(added);
}
#endif

}  // namespace tensival
