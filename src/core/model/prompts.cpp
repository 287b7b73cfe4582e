/*
 * ScriptedPrompts answers each prompt from a first-in, first-out queue of replies and records the
 * texts and captions shown. Every question takes one reply off the queue. A reply of the wrong
 * kind is still used up, and the question then gets its fallback answer. Prompts' own openFiles
 * and askYesNoDefaultNo reuse the single-file dialog and the plain Yes/No question.
 */
#include "core/model/prompts.h"

#include <algorithm>

Prompts::Answer ScriptedPrompts::nextAnswer(Answer fallback)
{
    if (m_replies.empty())
        return fallback;
    Reply r = m_replies.front();
    m_replies.pop_front();
    // A queued text popped here is lost and does not carry over to the next prompt.
    if (auto* a = std::get_if<Answer>(&r))
        return *a;
    return fallback;
}

std::optional<QString> ScriptedPrompts::nextText()
{
    if (m_replies.empty())
        return std::nullopt;
    Reply r = m_replies.front();
    m_replies.pop_front();
    if (auto* t = std::get_if<QString>(&r))
        return *t;
    return std::nullopt;
}

void ScriptedPrompts::message(const QString& text, const QString& caption)
{
    shown << text;
    captions << caption;
}

bool ScriptedPrompts::askOkCancel(const QString& text, const QString& caption)
{
    message(text, caption);
    return nextAnswer(Answer::Cancel) == Answer::Ok;
}

bool ScriptedPrompts::askYesNo(const QString& text, const QString& caption)
{
    message(text, caption);
    return nextAnswer(Answer::No) == Answer::Yes;
}

Prompts::Answer ScriptedPrompts::askYesNoCancel(const QString& text, const QString& caption)
{
    message(text, caption);
    return nextAnswer(Answer::Cancel);
}

int ScriptedPrompts::askChoice(const QString& text, const QString& caption, const QStringList& buttons, int)
{
    message(text, caption);
    choiceButtons = buttons;
    // The last button is the escape answer; with no buttons this is -1.
    const int escape = int(buttons.size()) - 1;
    if (m_replies.empty())
        return escape;
    const Reply r = m_replies.front();
    m_replies.pop_front();
    if (const auto* named = std::get_if<QString>(&r)) {
        // A text reply must match a button's text exactly; an unknown name gives the escape
        // answer.
        const int i = int(buttons.indexOf(*named));
        return i >= 0 ? i : escape;
    }
    // A reply that is not text must hold an Answer.
    switch (std::get<Answer>(r)) {
    case Answer::Ok:
    case Answer::Yes: return 0;
    // No picks the second button. With a single button, escape is 0, so No picks that button.
    case Answer::No: return std::min(1, escape);
    case Answer::Cancel: break;
    }
    return escape;
}

std::optional<QString> ScriptedPrompts::inputText(const QString& caption, const QString& label,
                                                  const QString&)
{
    message(label, caption);
    return nextText();
}

QString ScriptedPrompts::openFile(const QString& caption, const QString&, const QString&)
{
    // File dialogs record only the caption; nothing is added to `shown`.
    captions << caption;
    return nextText().value_or(QString());
}

QString ScriptedPrompts::saveFile(const QString& caption, const QString&, const QString&)
{
    captions << caption;
    return nextText().value_or(QString());
}

QString ScriptedPrompts::chooseFolder(const QString& caption, const QString&)
{
    captions << caption;
    return nextText().value_or(QString());
}

bool Prompts::askYesNoDefaultNo(const QString& text, const QString& caption)
{
    return askYesNo(text, caption);
}

QStringList Prompts::openFiles(const QString& caption, const QString& dir, const QString& filter)
{
    const QString path = openFile(caption, dir, filter);
    return path.isEmpty() ? QStringList() : QStringList{path};
}

QStringList ScriptedPrompts::openFiles(const QString& caption, const QString&, const QString&)
{
    captions << caption;
    // Empty lines are skipped, so "a\n\nb" gives two paths. An empty queue or a non-text reply
    // gives an empty list.
    return nextText().value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
