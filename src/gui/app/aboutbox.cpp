#include "gui/app/aboutbox.h"
#include "gui/app/shellartwork.h"
#include "gui/app/shellconstants.h"
#include "gui/app/updatesettings.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QLabel* linkLabel(const QString& address, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped()));
    label->setOpenExternalLinks(true);
    return label;
}

} // namespace

TAboutBox::TAboutBox(AppServices& services, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TAboutBox"));
    setWindowTitle(QStringLiteral("About"));
    auto* grid = new QGridLayout(this);
    auto* picture = new QLabel(this);
    picture->setPixmap(applicationIcon().pixmap(96, 96));
    grid->addWidget(picture, 0, 0, 4, 1, Qt::AlignTop);

    auto* product = new QLabel(QStringLiteral("Vastor"), this);
    QFont big = product->font();
    big.setPixelSize(28);
    big.setBold(true);
    product->setFont(big);
    grid->addWidget(product, 0, 1);
    auto* version = new QLabel(shell::captionBase(), this);
    version->setObjectName(QStringLiteral("version"));
    grid->addWidget(version, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("欢迎使用"), this), 2, 1);

    // The maker's pages are a deployment setting; without them there is nothing to link.
    const UpdateAddresses addresses = readUpdateAddresses(services.ctx);
    int row = 3;
    for (const QString& address : {addresses.server, addresses.forum})
        if (!address.isEmpty())
            grid->addWidget(linkLabel(address, this), row++, 1);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    grid->addWidget(buttons, row + 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    setMinimumWidth(360);
    setCursor(customCursor());
}
