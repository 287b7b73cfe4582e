/*
 * Switches Qt's own texts and locale formats to Chinese: the default locale is set first, then
 * Qt's base translation is loaded from Qt's translations folder and installed on the application.
 */
#include "gui/app/qttranslation.h"
#include "core/model/logging.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool installChineseQtTranslation(QCoreApplication& app)
{
    // Sizes and dates in the file dialogs follow the locale, not the translation.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // Owned by the application, so an installed translator lives as long as it does; on failure it
    // is deleted here instead.
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder) || !QCoreApplication::installTranslator(translator)) {
        qCWarning(lcApp).noquote() << "no Chinese Qt translation in" << folder;
        delete translator;
        return false;
    }
    return true;
}
