#pragma once
// Undo steps that swap one piece of an editor's data between what it was
// and what it became. A step keeps only that piece (a value, an item, an
// event, a rectangle of cells), never a copy of the whole file.

#include <QByteArray>
#include <QUndoCommand>
#include <algorithm>
#include <concepts>
#include <functional>

template <typename T>
class ReplaceStep : public QUndoCommand {
public:
    /// Stores a state of the piece into the window's data and shows it.
    using Apply = std::function<void(const T&)>;

    /// `done`: the window has already made the change, so the redo that
    /// pushing runs does nothing the first time.
    ReplaceStep(const QString& text, T before, T after, Apply apply, bool done = false)
        : QUndoCommand(text), m_before(std::move(before)), m_after(std::move(after)),
          m_apply(std::move(apply)), m_skipRedo(done)
    {
    }

    /// Steps of the same kind and key pushed one after another become one
    /// (typing into one field): the first keeps its before, the last gives its after.
    void setMergeKey(int kind, qint64 key)
    {
        m_kind = kind;
        m_key = key;
    }

    void redo() override
    {
        if (m_skipRedo)
            m_skipRedo = false;
        else
            m_apply(m_after);
    }
    void undo() override { m_apply(m_before); }
    int id() const override { return m_kind; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = dynamic_cast<const ReplaceStep<T>*>(other);
        if (!next || next->m_key != m_key)
            return false;
        m_after = next->m_after;
        if constexpr (std::equality_comparable<T>)
            setObsolete(m_before == m_after);  // typed back to where it was: no step at all
        return true;
    }

    const T& before() const { return m_before; }
    const T& after() const { return m_after; }

private:
    T m_before;
    T m_after;
    Apply m_apply;
    bool m_skipRedo;
    int m_kind = -1;
    qint64 m_key = 0;
};

/// A range of a sequence (QByteArray, QList, std::vector) that a change
/// replaced: where it starts and the elements it held or holds.
template <typename Sequence>
struct SequenceRange {
    qsizetype offset = 0;
    Sequence elements;
};

/// Puts `in` where `out` stands in `whole` (the two may differ in length).
template <typename Sequence>
void replaceRange(Sequence& whole, const SequenceRange<Sequence>& out, const SequenceRange<Sequence>& in)
{
    if constexpr (std::same_as<Sequence, QByteArray>) {
        whole.replace(out.offset, out.elements.size(), in.elements);
    } else {
        const auto at = whole.begin() + out.offset;
        whole.insert(whole.erase(at, at + qsizetype(out.elements.size())), in.elements.begin(), in.elements.end());
    }
}

/// What a change did to a sequence: the range it replaced and the range it put there.
template <typename Sequence>
struct RangeChange {
    SequenceRange<Sequence> before;
    SequenceRange<Sequence> after;
    bool empty() const { return before.elements.size() == 0 && after.elements.size() == 0; }
};

/// The smallest range in which `before` and `after` differ (elements compared
/// with `same`): lets a window make its change as it always did and keep
/// only what changed. Copies of Qt's shared containers make `before` cheap.
template <typename Sequence, typename Same>
RangeChange<Sequence> changedRange(const Sequence& before, const Sequence& after, Same same)
{
    const qsizetype shorter = std::min(qsizetype(before.size()), qsizetype(after.size()));
    qsizetype head = 0;
    while (head < shorter && same(before[head], after[head]))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head
           && same(before[qsizetype(before.size()) - 1 - tail], after[qsizetype(after.size()) - 1 - tail]))
        ++tail;
    auto middle = [&](const Sequence& whole) {
        Sequence part;
        for (qsizetype i = head; i < qsizetype(whole.size()) - tail; ++i)
            part.push_back(whole[i]);
        return SequenceRange<Sequence>{head, std::move(part)};
    };
    return {middle(before), middle(after)};
}

/// A step that replaces `removed` elements at `offset` of the sequence that
/// `target` returns with `replacement` (inserting when `removed` is 0,
/// deleting when `replacement` is empty); `changed` then refreshes the
/// window. The sequence is reached through `target` each time, so it may be
/// reallocated meanwhile. Only the two ranges are kept.
template <typename Sequence>
class RangeStep : public QUndoCommand {
public:
    RangeStep(const QString& text, std::function<Sequence&()> target, qsizetype offset, qsizetype removed,
              Sequence replacement, std::function<void()> changed = {})
        : QUndoCommand(text), m_target(std::move(target)), m_changed(std::move(changed))
    {
        const Sequence& whole = m_target();
        if constexpr (std::same_as<Sequence, QByteArray>) {
            m_before = {offset, whole.mid(offset, removed)};
        } else {
            const auto from = whole.begin() + offset;
            m_before = {offset, Sequence(from, from + removed)};
        }
        m_after = {offset, std::move(replacement)};
    }
    /// A change the window has already made (see changedRange): pushing it
    /// does nothing more.
    RangeStep(const QString& text, std::function<Sequence&()> target, RangeChange<Sequence> change,
              std::function<void()> changed = {})
        : QUndoCommand(text), m_target(std::move(target)), m_changed(std::move(changed)),
          m_before(std::move(change.before)), m_after(std::move(change.after)), m_skipRedo(true)
    {
    }
    void redo() override
    {
        if (m_skipRedo)
            m_skipRedo = false;
        else
            put(m_before, m_after);
    }
    void undo() override { put(m_after, m_before); }

private:
    void put(const SequenceRange<Sequence>& out, const SequenceRange<Sequence>& in)
    {
        replaceRange(m_target(), out, in);
        if (m_changed)
            m_changed();
    }
    std::function<Sequence&()> m_target;
    std::function<void()> m_changed;
    SequenceRange<Sequence> m_before;
    SequenceRange<Sequence> m_after;
    bool m_skipRedo = false;
};

/// The byte form, for files edited as raw bytes.
using ByteRangeStep = RangeStep<QByteArray>;
