/*
 * Shows a fetched HTML page as rich text. Resources load only from the program's own qrc files. A
 * clicked link is resolved against the page's address and handed to the desktop only when it is
 * http or https.
 */
#include "gui/update/sidepagebrowser.h"

#include <QDesktopServices>
#include <QStringDecoder>

SidePageBrowser::SidePageBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // With both turned off, QTextBrowser never navigates by itself, so every click reaches
    // openLink through anchorClicked.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &SidePageBrowser::openLink);
}

void SidePageBrowser::showPage(const QByteArray& html, const QUrl& address)
{
    m_address = address;
    QStringDecoder decoder = QStringDecoder::decoderForHtml(html);
    QString text = decoder.isValid() ? decoder.decode(html) : QString::fromUtf8(html);
    setHtml(text);
}

QVariant SidePageBrowser::loadResource(int type, const QUrl& name)
{
    // Only the program's own pictures: a page from outside never reads local files.
    if (name.scheme() == QLatin1String("qrc") || name.toString().startsWith(QLatin1String(":/")))
        return QTextBrowser::loadResource(type, name);
    return {};
}

void SidePageBrowser::openLink(const QUrl& link)
{
    // A relative link resolves against the page's folder; with no valid address the link is used
    // as given.
    const QUrl target = m_address.isValid() ? m_address.resolved(link) : link;
    if (target.scheme() == QLatin1String("http") || target.scheme() == QLatin1String("https"))
        QDesktopServices::openUrl(target);
}
