#pragma once
// The side panel's page view. The page comes from the maker's server and is
// shown as text: it loads nothing but the program's own resources, and its
// links open in the default web browser (http and https only).

#include <QTextBrowser>
#include <QUrl>

class SidePageBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit SidePageBrowser(QWidget* parent = nullptr);

    /// Shows a page fetched from `address` (its charset taken from the page, else UTF-8).
    void showPage(const QByteArray& html, const QUrl& address);
    QUrl pageAddress() const { return m_address; }
    /// Only the program's own resources (":/..."); nothing else is read.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void openLink(const QUrl& link);

    QUrl m_address;
};
