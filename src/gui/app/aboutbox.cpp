/*
 * Builds the About dialog on one grid: the picture in column 0 spans rows 0 to 3, the product,
 * version and welcome texts fill column 1 rows 0 to 2, contact lines follow from row 3 and the OK
 * row comes after them. The server and forum addresses are read once from the settings; the
 * picture opens the server page when it is a web address, otherwise the forum page, and is
 * disabled when neither is.
 */
#include "gui/app/aboutbox.h"
#include "gui/app/shellartwork.h"
#include "gui/app/shellconstants.h"
#include "gui/app/updatesettings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

AboutBox::AboutBox(AppServices& services, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    const UpdateAddresses addresses = readUpdateAddresses(services.ctx);
    m_forum = addresses.forum;
    m_server = addresses.server;

    auto* grid = new QGridLayout(this);
    // With neither address usable the picture button is disabled in buildPicture.
    buildPicture(grid, isWebAddress(m_server) ? m_server : m_forum);
    buildTexts(grid);
    // Returns the first row after the lines that were added; with no usable address it returns 3.
    const int row = buildContactLines(grid, 3);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    grid->addLayout(buttons, row + 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    setMinimumWidth(380);
    setCursor(customCursor());
}

void AboutBox::buildPicture(QGridLayout* grid, const QString& page)
{
    m_picture = new QPushButton(this);
    m_picture->setObjectName(QStringLiteral("programIconButton"));
    m_picture->setFlat(true);
    // Without a page to open the picture is inert, but not greyed out.
    const QPixmap picture = applicationIcon().pixmap(96, 96);
    QIcon icon(picture);
    // Without its own Disabled pixmap QIcon derives a greyed one for the disabled state.
    icon.addPixmap(picture, QIcon::Disabled);
    m_picture->setIcon(icon);
    m_picture->setIconSize(QSize(96, 96));
    m_picture->setCursor(customCursor());
    m_picture->setEnabled(isWebAddress(page));
    // The click can only arrive while the button is enabled, that is when page is a web address.
    connect(m_picture, &QPushButton::clicked, this, [page] { openWebAddress(page); });
    grid->addWidget(m_picture, 0, 0, 4, 1, Qt::AlignTop);
}

void AboutBox::buildTexts(QGridLayout* grid)
{
    m_product = new QLabel(QStringLiteral("Vastor"), this);
    m_product->setObjectName(QStringLiteral("productLabel"));
    QFont big = m_product->font();
    big.setPixelSize(28);
    big.setBold(true);
    m_product->setFont(big);
    grid->addWidget(m_product, 0, 1);
    m_version = new QLabel(shell::captionBase(), this);
    m_version->setObjectName(QStringLiteral("versionLabel"));
    grid->addWidget(m_version, 1, 1);
    m_welcome = new QLabel(QStringLiteral("欢迎使用"), this);
    m_welcome->setObjectName(QStringLiteral("welcomeLabel"));
    grid->addWidget(m_welcome, 2, 1);
}

// The maker's addresses are a deployment setting: a line shows only when
// its address is a web page.
int AboutBox::buildContactLines(QGridLayout* grid, int row)
{
    m_serverLine = contactLine(QStringLiteral("serverLink"), QStringLiteral("官方网站："), m_server);
    m_forumLine = contactLine(QStringLiteral("forumLink"), QStringLiteral("意见建议及bug提交："), m_forum);
    // Lines without a usable address are null and skipped, so no empty rows appear between them.
    for (QLabel* line : {m_serverLine, m_forumLine})
        if (line)
            grid->addWidget(line, row++, 1);
    return row;
}

QLabel* AboutBox::contactLine(const QString& name, const QString& lead, const QString& address)
{
    if (!isWebAddress(address))
        return nullptr;
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    // Both the lead and the address are escaped because the label renders rich text; the address
    // is the link target and its visible text.
    label->setText(lead.toHtmlEscaped() + QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped()));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Links go through openWebAddress instead of QLabel's own link opening.
    connect(label, &QLabel::linkActivated, this, [](const QString& link) { openWebAddress(link); });
    return label;
}
