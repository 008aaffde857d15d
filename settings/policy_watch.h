// Tells when the organisation's formula may have changed while the program
// runs: on Windows when the system announces a change of policy (Group
// Policy broadcasts WM_SETTINGCHANGE with "Policy" once it has applied one),
// elsewhere when a policy file, or a folder that holds or would hold one,
// changes.
#ifndef TENSIVAL_SETTINGS_POLICY_WATCH_H_
#define TENSIVAL_SETTINGS_POLICY_WATCH_H_

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QStringList>

class QFileSystemWatcher;
class QTimer;

namespace tensival {

class PolicyWatch : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  // Watches `files` (the organisation's policy files, which need not exist
  // yet; none on Windows, where the system's announcement is watched) from
  // now until it is destroyed.
  explicit PolicyWatch(const QStringList &files, QObject *parent = nullptr);
  ~PolicyWatch() override;

  bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

 signals:
  // The policy may have changed: once per burst of changes, a moment after
  // the last, so that a file being written is read whole.
  void changed();

 private:
  QTimer *settle_ = nullptr;
#if !defined(Q_OS_WIN)
  QStringList files_;
  // Watches each file that exists, and the nearest existing folder of each,
  // so that a file or its folder made later is seen too.
  void watchPaths();

  QFileSystemWatcher *watcher_ = nullptr;
#endif
};

}  // namespace tensival

#endif  // TENSIVAL_SETTINGS_POLICY_WATCH_H_
