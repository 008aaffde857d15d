// Runs the main window's formula command from a test: the editor is modal,
// so the test's steps run inside it.
#ifndef TENSIVAL_TESTS_FORMULACOMMAND_H_
#define TENSIVAL_TESTS_FORMULACOMMAND_H_

#include <QAction>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "ui/FormulaEditor.h"
#include "ui/MainWindow.h"

// Opens the editor with the main window's formula command and runs `steps`
// inside it; an editor still open afterwards, also after a failed check,
// is closed by its close box, so that the command returns.
inline void withEditor(tensival::MainWindow &window,
                       const std::function<void(tensival::FormulaEditor &)> &steps) {
  auto *editor = window.formulaEditor();
  QTimer::singleShot(0, editor, [editor, &steps] {
    // A formula the editor refuses keeps it open: then it is dismissed
    // without its checks, so that the command returns.
    const auto closeEditor = qScopeGuard([editor] {
      if (editor->isVisible()) editor->close();
      if (editor->isVisible()) editor->reject();
    });
    QTRY_VERIFY(editor->isActiveWindow());
    steps(*editor);
  });
  window.findChild<QAction *>("editFormulaAction")->trigger();
}

#endif  // TENSIVAL_TESTS_FORMULACOMMAND_H_
