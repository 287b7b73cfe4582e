/*
 * A modal dialog with a category label and a value combo; pick refills both every call, so one
 * instance can be kept and reused for every reference edit. Entry 0 is "-1" and entry i + 1 is
 * item i, so a combo index is always the value plus one.
 */
#include "gui/records/recordpicker.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

RecordPicker::RecordPicker(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RecordPicker"));
    setWindowTitle(QStringLiteral("修改引用项数值"));
    // Modal, so exec in pick blocks until the dialog is closed with "确认" or "取消".
    setModal(true);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("categoryLabel"));
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("valueChoice"));
    m_list->setMinimumWidth(220);
    m_list->setMaxVisibleItems(20);
    auto* ok = new QPushButton(QStringLiteral("确认"), this);
    ok->setObjectName(QStringLiteral("okButton"));  // Button1
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));  // Button2
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
}

std::optional<int> RecordPicker::pick(const QString& categoryName, const QStringList& labels, qint64 current)
{
    m_label->setText(categoryName);
    m_list->clear();
    m_list->addItem(QStringLiteral("-1"));
    m_list->addItems(labels);
    // current 3 gives entry 4, −1 gives entry 0, and a value past the labels, such as 50 with 10
    // labels, selects nothing.
    const qint64 entry = current + 1;
    m_list->setCurrentIndex(entry >= 0 && entry < m_list->count() ? int(entry) : -1);
    // Accepted with nothing selected still returns nullopt, so an out-of-range value is never
    // silently replaced.
    if (exec() != QDialog::Accepted || m_list->currentIndex() < 0)
        return std::nullopt;
    // The combo index minus one gives the item number back, with entry 0 mapping to −1.
    return m_list->currentIndex() - 1;
}
