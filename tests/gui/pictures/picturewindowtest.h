#pragma once
// What the picture window tests share: finding a control by its object
// name, and prompts that note where a file dialog started and can
// hand a file over while a dialog is open, as a second running copy would.

#include "core/model/prompts.h"
#include "support/testfiles.h"

#include <QByteArray>
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>
#include <utility>

/// The child of `window` named `name`; a missing control ends the test run.
template <class T>
T* named(const QObject* window, const char* name)
{
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qFatal("no control named %s", name);
    return child;
}

class HandOverPrompts : public ScriptedPrompts {
public:
    /// Where each open or save dialog started (its folder or file name), and its filter.
    QStringList dialogStarts;
    QStringList dialogFilters;
    /// Runs once, inside the next dialog or question (then it is cleared).
    std::function<void()> duringNextDialog;

    QString openFile(const QString& caption, const QString& dir, const QString& filter) override
    {
        dialogStarts << dir;
        dialogFilters << filter;
        runHandOver();
        return ScriptedPrompts::openFile(caption, dir, filter);
    }
    QString saveFile(const QString& caption, const QString& dir, const QString& filter) override
    {
        dialogStarts << dir;
        dialogFilters << filter;
        runHandOver();
        return ScriptedPrompts::saveFile(caption, dir, filter);
    }
    Answer askYesNoCancel(const QString& text, const QString& caption) override
    {
        runHandOver();
        return ScriptedPrompts::askYesNoCancel(text, caption);
    }

private:
    void runHandOver()
    {
        if (auto run = std::exchange(duringNextDialog, nullptr))
            run();
    }
};

/// The first visible control of `window` whose text is cut or that lies
/// (partly) outside the window, as "class 'text'"; empty when all fit.
inline QString controlThatDoesNotFit(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        QString text;
        int needed = 0;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            text = b->text();
            const bool plain = qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w);
            needed = plain ? b->fontMetrics().horizontalAdvance(text) + 6 : b->minimumSizeHint().width();
        } else if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && l->pixmap().isNull()) {
            text = l->text();
            needed = l->minimumSizeHint().width();
        }
        const QRect inWindow(w->mapTo(window, QPoint()), w->size());
        if ((!text.isEmpty() && w->width() < needed) || !window->rect().contains(inWindow))
            return QStringLiteral("%1 '%2'").arg(QLatin1String(w->metaObject()->className()), text);
    }
    return QString();
}

/// Shows `window`, resized first when `size` is valid, and says what does not
/// fit: the window itself when it would not take `size`, else the first
/// control that is cut or lies outside it; empty when everything fits.
inline QString whatDoesNotFit(QWidget* window, QSize size = QSize())
{
    if (size.isValid())
        window->resize(size);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return QStringLiteral("the window is not shown");
    QTest::qWait(20);
    if (size.isValid() && window->size() != size)
        return QStringLiteral("the window is %1 x %2").arg(window->width()).arg(window->height());
    return controlThatDoesNotFit(window);
}

/// The folder VASTOR_SCREENSHOTS names; a test that writes screenshots skips without it.
#define SCREENSHOT_FOLDER_OR_SKIP(folder)                              \
    const QString folder = qEnvironmentVariable("VASTOR_SCREENSHOTS"); \
    if (folder.isEmpty())                                              \
    QSKIP("set VASTOR_SCREENSHOTS to a folder to write the screenshots")

/// What `window` shows, saved as <folder>/<name>.png for a person to look at.
inline bool saveScreenshot(QWidget* window, const QString& folder, const QString& name)
{
    return window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

/// A column size: the free area a window is maximised into in a 1024 x 768
/// and in a 1920 x 1080 main window.
inline void mainWindowSizeRows()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("main window 1024 x 768") << QSize(770, 640);
    QTest::newRow("main window 1920 x 1080") << QSize(1890, 930);
}
