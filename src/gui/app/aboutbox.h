#pragma once
// Designer name: TAboutBox.
// AboutBox, "About": product, version, welcome and the maker's contact
// lines; the picture and the links open the maker's pages.

#include "gui/common/appservices.h"
#include <QDialog>

class QGridLayout;
class QLabel;
class QPushButton;

class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(AppServices& services, QWidget* parent = nullptr);

private:
    void buildPicture(QGridLayout* grid, const QString& page);
    void buildTexts(QGridLayout* grid);
    int buildContactLines(QGridLayout* grid, int row);
    QLabel* contactLine(const QString& name, const QString& lead, const QString& address);

    QString m_forum;
    QString m_server;
    QPushButton* m_picture = nullptr;  // ProgramIcon
    QLabel* m_product = nullptr;       // ProductName
    QLabel* m_version = nullptr;       // Version
    QLabel* m_welcome = nullptr;       // Comments
    QLabel* m_serverLine = nullptr;    // ServerLink
    QLabel* m_forumLine = nullptr;     // ForumLink
    QPushButton* m_ok = nullptr;       // OKButton
};
