#pragma once
// Qt's own texts (standard buttons, file and colour dialogs, context menus)
// in Chinese like the rest of the program.

class QCoreApplication;

/// Loads Qt's Chinese base translation from Qt's translations folder and
/// installs it; false (and Qt stays English) when the file is missing.
bool installChineseQtTranslation(QCoreApplication& app);
