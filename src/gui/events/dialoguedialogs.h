#pragma once
// The two dialogue instructions with more than fields: TForm14 (instruction
// 1) with its dialogue commands, and TForm38 "新对话" (instruction 68) with
// the speaker portrait preview, the colour grid, and the dialogue and
// speaker-name commands.

#include "gui/events/instructiondialog.h"

class DialogueButtons;
class QLabel;
class SpeakerNamesPanel;

class TalkInstructionDialog : public InstructionDialog {
    Q_OBJECT
public:
    explicit TalkInstructionDialog(const DialogSpec& layout, QWidget* parent = nullptr);
    DialogueButtons* dialogueButtons() const { return m_talk; }

protected:
    void afterLoad(const Tattrib& entry) override;

private:
    DialogueButtons* m_talk = nullptr;
};

class NewDialogueDialog : public InstructionDialog {
    Q_OBJECT
public:
    explicit NewDialogueDialog(const DialogSpec& layout, QWidget* parent = nullptr);
    DialogueButtons* dialogueButtons() const { return m_talk; }
    SpeakerNamesPanel* namesPanel() const { return m_names; }
    /// The portrait preview as shown (white where no portrait was drawn).
    QImage preview() const { return m_previewImage; }

protected:
    void afterLoad(const Tattrib& entry) override;

private:
    void showPortrait();

    DialogueButtons* m_talk = nullptr;
    SpeakerNamesPanel* m_names = nullptr;
    QLabel* m_preview = nullptr;
    QImage m_previewImage;
};
