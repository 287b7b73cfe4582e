#pragma once
// Qt's own texts (standard buttons, file and colour dialogs, context menus)
// in Chinese like the rest of the program.

class QCoreApplication;

/// Makes Chinese (China) the default locale, loads Qt's Chinese base
/// translation from Qt's translations folder and installs it; false (and
/// Qt's texts stay English) when the file is missing.
bool installChineseQtTranslation(QCoreApplication& app);
