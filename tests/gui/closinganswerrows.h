#pragma once
// The rows of the question an editor with unsaved changes asks when it closes,
// shared by the window families whose tests close a changed editor.

#include <QString>
#include <QTest>

/// The close question's answers: whether the window closes and whether the
/// files were written.
inline void closingAnswerRows()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("保存") << "保存" << true << true;
    QTest::newRow("不保存") << "不保存" << true << false;
    QTest::newRow("取消") << "取消" << false << false;
}
