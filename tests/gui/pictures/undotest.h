#pragma once
// What the picture editors' undo tests share: running every step back or
// forward, through the window's own actions or its keys.

#include "gui/common/editorundo.h"

#include <QAction>
#include <QString>
#include <QTest>
#include <QUndoStack>
#include <QWidget>

/// The number of steps on the window's stack.
inline int stepCount(const QWidget* window)
{
    return EditorUndo::of(window)->stack()->count();
}

/// Undoes every step through the "撤销" action; returns how many there were.
inline int undoAll(QWidget* window)
{
    QAction* undo = EditorUndo::of(window)->undoAction();
    int n = 0;
    for (; undo->isEnabled(); ++n)
        undo->trigger();
    return n;
}

/// Redoes every step through the "重做" action; returns how many there were.
inline int redoAll(QWidget* window)
{
    QAction* redo = EditorUndo::of(window)->redoAction();
    int n = 0;
    for (; redo->isEnabled(); ++n)
        redo->trigger();
    return n;
}

/// The window's keys: Ctrl+Z once, then Ctrl+Shift+Z and Ctrl+Y (the window must be active).
inline void undoRedoByKeys(QWidget* focus, int undos, int shiftRedos, int yRedos)
{
    for (int i = 0; i < undos; ++i)
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    for (int i = 0; i < shiftRedos; ++i)
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    for (int i = 0; i < yRedos; ++i)
        QTest::keyClick(focus, Qt::Key_Y, Qt::ControlModifier);
}

/// The close question's rows: columns changed, answer, closes and `written`
/// (whether the files were written). No change asks nothing.
inline void closeQuestionRows(const char* written = "written")
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>(written);
    QTest::newRow("no change: no question") << false << QString() << true << false;
    QTest::newRow("保存") << true << QStringLiteral("保存") << true << true;
    QTest::newRow("不保存") << true << QStringLiteral("不保存") << true << false;
    QTest::newRow("取消") << true << QStringLiteral("取消") << false << false;
}

/// The same rows for a window closed by its close button and by Escape, with
/// a leading column escape.
inline void closeOrEscapeQuestionRows(const char* written)
{
    QTest::addColumn<bool>("escape");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>(written);
    for (const bool escape : {false, true}) {
        const char* how = escape ? "Escape" : "close";
        QTest::addRow("%s, no change: no question", how) << escape << false << QString() << true << false;
        QTest::addRow("%s, 保存", how) << escape << true << QStringLiteral("保存") << true << true;
        QTest::addRow("%s, 不保存", how) << escape << true << QStringLiteral("不保存") << true << false;
        QTest::addRow("%s, 取消", how) << escape << true << QStringLiteral("取消") << false << false;
    }
}
