#pragma once
// Every message box, question, input box and file dialog goes through this
// interface, so windows can be driven by tests without a screen.

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <variant>

class Prompts {
public:
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompts() = default;
    /// An information or error message with an OK button.
    virtual void message(const QString& text, const QString& caption = QString()) = 0;
    /// OK/Cancel question; true for OK.
    virtual bool askOkCancel(const QString& text, const QString& caption = QString()) = 0;
    /// Yes/No question; true for Yes.
    virtual bool askYesNo(const QString& text, const QString& caption = QString()) = 0;
    /// Yes/No question whose default button is No, for a step that is hard to
    /// take back; true for Yes. By default the plain Yes/No question.
    virtual bool askYesNoDefaultNo(const QString& text, const QString& caption = QString());
    /// Yes/No/Cancel question.
    virtual Answer askYesNoCancel(const QString& text, const QString& caption = QString()) = 0;
    /// A question answered with one of `buttons`, given by their texts (e.g. "保存",
    /// "不保存", "取消"); returns the index of the button chosen. The last button is
    /// the escape answer: Esc or closing the box chooses it. `defaultButton` is
    /// the one Enter chooses.
    virtual int askChoice(const QString& text, const QString& caption, const QStringList& buttons,
                          int defaultButton = 0) = 0;
    /// Input box; nullopt when cancelled.
    virtual std::optional<QString> inputText(const QString& caption, const QString& label,
                                             const QString& initial) = 0;
    /// File and folder dialogs; an empty text when cancelled.
    virtual QString openFile(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString saveFile(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString chooseFolder(const QString& caption, const QString& dir) = 0;
    /// An open dialog that takes several files; an empty list when cancelled.
    /// By default the single-file dialog.
    virtual QStringList openFiles(const QString& caption, const QString& dir, const QString& filter);
};

/// Answers prompts from a queue and records every message; for tests and the
/// command line. An empty queue answers Cancel / nothing (the last button of a
/// choice). A choice takes a queued text naming its button, or an answer: Ok
/// and Yes choose the first button, No the second, Cancel the last.
class ScriptedPrompts : public Prompts {
public:
    using Reply = std::variant<Answer, QString>;

    void queue(Reply reply) { m_replies.push_back(std::move(reply)); }
    void queueText(const QString& text) { m_replies.emplace_back(text); }
    void queueAnswer(Answer a) { m_replies.emplace_back(a); }

    /// Every text shown so far (messages and questions), oldest first.
    QStringList shown;
    QStringList captions;
    /// The buttons of the last choice asked.
    QStringList choiceButtons;

    void message(const QString& text, const QString& caption) override;
    bool askOkCancel(const QString& text, const QString& caption) override;
    bool askYesNo(const QString& text, const QString& caption) override;
    Answer askYesNoCancel(const QString& text, const QString& caption) override;
    int askChoice(const QString& text, const QString& caption, const QStringList& buttons,
                  int defaultButton = 0) override;
    std::optional<QString> inputText(const QString& caption, const QString& label,
                                     const QString& initial) override;
    QString openFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString chooseFolder(const QString& caption, const QString& dir) override;
    /// The next text reply, one path per line.
    QStringList openFiles(const QString& caption, const QString& dir, const QString& filter) override;

private:
    Answer nextAnswer(Answer fallback);
    std::optional<QString> nextText();
    std::deque<Reply> m_replies;
};
