/*
 * Extends two instruction dialogs built by InstructionDialog from a DialogSpec with their dialogue
 * commands. Each one finds its combo boxes by the object name "p" followed by a word number,
 * attaches a DialogueButtons to the dialogue combo, and the new-dialogue dialog also adds a
 * SpeakerNamesPanel and a portrait preview. The panels receive the environment only in afterLoad,
 * which then shows the chosen dialogue (and, for the new-dialogue dialog, the names and the
 * portrait).
 */
#include "gui/events/dialoguedialogs.h"
#include "gui/events/dialoguebuttons.h"
#include "gui/events/speakernamespanel.h"

#include "core/events/headportraits.h"
#include "core/model/logging.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int PreviewSize = 180;

QComboBox* comboOf(QWidget* dialog, int word)
{
    // For example word 2 looks up the combo named "p2"; a missing combo comes back as null.
    return dialog->findChild<QComboBox*>(QStringLiteral("p%1").arg(word));
}

QWidget* labelled(const QString& label, QWidget* content, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* form = new QFormLayout(holder);
    form->setContentsMargins(0, 0, 0, 0);
    // The form layout puts the label to the left of the content; zero margins keep it aligned with
    // the dialog's other rows.
    form->addRow(label, content);
    return holder;
}

}  // namespace

// ---- TForm14 -----------------------------------------------------------------

TalkInstructionDialog::TalkInstructionDialog(const DialogSpec& layout, QWidget* parent)
    : InstructionDialog(layout, parent)
{
    // In this dialog word 1's combo is the dialogue list.
    m_talk = new DialogueButtons(comboOf(this, 1), QStringLiteral("talkTextEdit"), this);  // Edit1
    m_extras->addWidget(labelled(QStringLiteral("对话内容"), m_talk, this));
    // The width is fixed at 560 while the height follows the layout's needs.
    resize(560, sizeHint().height());
}

void TalkInstructionDialog::afterLoad(const Tattrib&)
{
    m_talk->setEnvironment(&env());
    m_talk->showChosen();
}

// ---- TForm38 -----------------------------------------------------------------

NewDialogueDialog::NewDialogueDialog(const DialogSpec& layout, QWidget* parent)
    : InstructionDialog(layout, parent)
{
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("portraitPreview"));  // Image1
    m_preview->setFixedSize(PreviewSize, PreviewSize);
    m_preview->setFrameShape(QFrame::Box);
    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("头像预览"), this));
    side->addWidget(m_preview);
    side->addStretch();
    m_body->addLayout(side);

    // Here word 2 is the dialogue list, word 3 feeds the speaker-name panel, and word 1 picks the
    // portrait.
    m_talk = new DialogueButtons(comboOf(this, 2), QStringLiteral("talkTextEdit"), this);  // Edit5
    m_extras->addWidget(labelled(QStringLiteral("对话内容"), m_talk, this));
    m_names = new SpeakerNamesPanel(comboOf(this, 3), this);
    m_extras->addWidget(m_names);

    // Choosing another portrait word redraws the preview at once.
    connect(comboOf(this, 1), &QComboBox::currentIndexChanged, this, &NewDialogueDialog::showPortrait);
}

void NewDialogueDialog::afterLoad(const Tattrib&)
{
    m_talk->setEnvironment(&env());
    m_names->setEnvironment(&env());
    m_talk->showChosen();
    m_names->refresh();
    showPortrait();
}

// The preview is white with the portrait drawn at its own size from the
// top-left corner; a portrait that cannot be read leaves it white.
void NewDialogueDialog::showPortrait()
{
    // A fresh white image on every call, so a previous portrait never shows through a smaller one.
    m_previewImage = QImage(PreviewSize, PreviewSize, QImage::Format_RGB32);
    m_previewImage.fill(Qt::white);
    if (!hasEnvironment())
        return;
    const int n = comboOf(this, 1)->currentIndex();
    QImage portrait;
    QString error;
    // An index of -1 skips both the read and the warning, leaving the preview plain white.
    if (n >= 0 && readHeadPortrait(env().ctx.config, n, portrait, &error)) {
        QPainter painter(&m_previewImage);
        painter.drawImage(0, 0, portrait);
    } else if (n >= 0) {
        qCWarning(lcEvents).noquote() << "portrait preview:" << error;
    }
    m_preview->setPixmap(QPixmap::fromImage(m_previewImage));
}
