/*
 * Shows one check box per file extension from a fixed table, and registers or removes the program
 * as the desktop handler for the checked types. On each show, a box is enabled when the current
 * association place can take its type, and it is pre-checked from the type's recommended flag. OK
 * registers the checked types, the remove button unregisters them, and closing by any route
 * unchecks every box. The association place is rebuilt for each action from the program directory,
 * the executable path and an --ini argument naming the current ini file.
 */
#include "gui/update/fileassociationdialog.h"
#include "core/model/logging.h"
#include "core/update/associationremoval.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QPushButton>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The extension is used both to look up the association type and to build the box's object name;
// the caption is UTF-8 text shown on the box.
struct TypeCaption {
    const char* extension;
    const char* caption;
};

// The check boxes in their order; the first four are the recommended ones.
const TypeCaption kCaptions[] = {
    {"grp", "“ *.grp ” 打开直接关联到grp贴图编辑"},
    {"idx", "“ *.idx ”  打开直接关联到grp贴图编辑"},
    {"pic", "“ *.pic ”  打开直接关联到前传pic文件编辑"},
    {"imz", "“ *.imz ”  打开直接关联到imz文件编辑"},
    {"txt", "“ *.txt ”  作为剧本文件打开"},
    {"bmp", "“ *.bmp ”   打开后关联到grp贴图导入功能"},
    {"png", "“ *.png ”   打开后关联到grp贴图导入功能"},
    {"jpg", "“ *.jpg ”   打开后关联到grp贴图导入功能"},
    {"gif", "“ *.gif  ”   打开后关联到grp贴图导入功能"},
};

} // namespace

FileAssociationDialog::FileAssociationDialog(AppServices& services, QWidget* parent) : QDialog(parent), m_services(services)
{
    setObjectName(QStringLiteral("FileAssociationDialog"));
    setWindowTitle(QStringLiteral("文件关联设置"));
    auto* column = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("设置Vastor关联以下类型文件，关联以后，双击此类型文件就可以直接打开Vastor并编辑当前文件。"), this);
    heading->setObjectName(QStringLiteral("headingLabel"));  // Label1
    heading->setWordWrap(true);
    column->addWidget(heading);
    int n = 0;
    // n counts the boxes so the separator lands after the fourth. Reordering kCaptions changes
    // which four entries sit above it.
    for (const TypeCaption& t : kCaptions) {
        auto* box = new QCheckBox(QString::fromUtf8(t.caption), this);
        box->setObjectName(QString::fromLatin1(t.extension) + QStringLiteral("TypeCheck"));  // CheckBox1..CheckBox9
        ++n;
        // m_boxes keeps the table order, and both showEvent and checkedTypes walk it, so
        // registration follows this order.
        m_boxes.emplace_back(QString::fromLatin1(t.extension), box);
        column->addWidget(box);
        if (n == 4) {
            auto* separator = new QLabel(QStringLiteral("-------------------------以上四项为推荐选项-------------------------"), this);
            separator->setObjectName(QStringLiteral("recommendedSeparator"));  // Label2
            column->addWidget(separator);
        }
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("okButton"));  // Button1
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancelButton"));  // Button2
    QPushButton* remove = buttons->addButton(QStringLiteral("取消关联"), QDialogButtonBox::ActionRole);
    remove->setObjectName(QStringLiteral("removeAssociationButton"));
    connect(remove, &QPushButton::clicked, this, &FileAssociationDialog::removeChecked);
    connect(buttons, &QDialogButtonBox::accepted, this, &FileAssociationDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FileAssociationDialog::reject);
    column->addWidget(buttons);
}

void FileAssociationDialog::showEvent(QShowEvent* event)
{
    const AssociationPlace here = associationPlace();
    for (const auto& [extension, box] : m_boxes) {
        const AssociationType* type = findAssociationType(extension);
        // A box is disabled when its extension has no association type or the place cannot take
        // it. The && tests isEnabled first, and that is false whenever type is null, so
        // recommended is read only for a type that was found.
        box->setEnabled(type && canAssociate(here, *type));
        box->setChecked(box->isEnabled() && type->recommended);
    }
    QDialog::showEvent(event);
}

void FileAssociationDialog::accept()
{
    registerChecked();
    QDialog::accept();
}

// done runs for OK, Cancel and the remove button's reject alike, so the boxes are always cleared
// on close; showEvent sets them again the next time.
void FileAssociationDialog::done(int result)
{
    for (const auto& entry : m_boxes)
        entry.second->setChecked(false);
    QDialog::done(result);
}

AssociationPlace FileAssociationDialog::associationPlace() const
{
    // The place is built fresh on each call, and its icon is the 48-pixel program icon from the
    // resources.
    AssociationPlace place = AssociationPlace::forUser(m_services.ctx.config.programDir, QCoreApplication::applicationFilePath(),
                                                       {QStringLiteral("--ini"), m_services.ctx.config.iniPath});
    place.icon = QImage(QStringLiteral(":/vastor/icon-48.png"));
    return place;
}

std::vector<const AssociationType*> FileAssociationDialog::checkedTypes() const
{
    std::vector<const AssociationType*> chosen;
    for (const auto& [extension, box] : m_boxes)
        if (const AssociationType* type = findAssociationType(extension); type && box->isChecked())
            chosen.push_back(type);
    return chosen;
}

void FileAssociationDialog::removeChecked()
{
    const AssociationPlace place = associationPlace();
    const std::vector<const AssociationType*> chosen = checkedTypes();
    QStringList changed;
    QString reason;
    // A failed removal is logged and shown to the user. The desktop database is refreshed only
    // when at least one entry actually changed, and a failed refresh is only logged. The dialog
    // closes through reject in every case.
    if (!unregisterAssociations(place, chosen, &changed, &reason)) {
        qCWarning(lcUpdate).noquote() << "removing the association of" << chosen.size() << "types:" << reason;
        m_services.prompts.message(QStringLiteral("设置失败，win7用户请以管理员身份运行!"));
    } else if (!changed.isEmpty() && !refreshDesktopDatabases(place, &reason)) {
        qCWarning(lcUpdate).noquote() << "refreshing the desktop's type database:" << reason;
    }
    QDialog::reject();
}

void FileAssociationDialog::registerChecked()
{
    const AssociationPlace place = associationPlace();
    const std::vector<const AssociationType*> chosen = checkedTypes();
    // With nothing checked, OK closes the dialog without touching any registration.
    if (chosen.empty())
        return;
    QString reason;
    // On failure this returns before the desktop refresh; accept still closes the dialog
    // afterwards.
    if (!registerAssociations(place, chosen, &reason)) {
        qCWarning(lcUpdate).noquote() << "associating" << chosen.size() << "types:" << reason;
        m_services.prompts.message(QStringLiteral("设置失败，win7用户请以管理员身份运行!"));
        return;
    }
    // The desktop learns of the new types once, after the last one.
    if (!refreshDesktopDatabases(place, &reason))
        qCWarning(lcUpdate).noquote() << "refreshing the desktop's type database:" << reason;
}
