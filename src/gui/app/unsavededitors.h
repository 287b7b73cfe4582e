#pragma once
// Quitting with unsaved work: one question for all editors instead of one
// per window.

#include "core/model/prompts.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

/// The question listing the captions of the editors with unsaved changes.
QString unsavedEditorsQuestion(const QStringList& captions);

/// The editors among `editors` whose windows hold unsaved changes.
QList<QWidget*> unsavedEditors(const QList<QWidget*>& editors);

/// Asks once about every editor in `editors` with unsaved changes: "保存" saves
/// them one by one, "不保存" gives them up, "取消" keeps the program running.
/// A save that fails stops there: `showEditor` brings that editor forward and
/// the answer is false. True when the program may end.
bool settleUnsavedEditors(const QList<QWidget*>& editors, Prompts& prompts,
                          const std::function<void(QWidget*)>& showEditor = {});
