/*
 * Keeps the replaced items and their replacement for one change to an R category, and swaps one
 * range for the other in place on redo and undo. Each side also restores its own placeholder flag.
 */
#include "gui/records/ritemsstep.h"

RItemsStep::RItemsStep(const QString& text, TRFile& file, int category, int first, int removed,
                       std::vector<TRdata> replacement, bool edits, Show show)
    : QUndoCommand(text), m_file(file), m_category(category), m_first(first), m_after(std::move(replacement)),
      m_show(std::move(show))
{
    const TRtype& type = m_file.Rtype[size_t(category)];
    const auto from = type.Rdata.begin() + first;
    // This copies the old range at construction, while the file still holds it, because redo()
    // erases it.
    m_before.assign(from, from + removed);
    m_placeholderBefore = type.placeholder;
    // An edit clears the placeholder flag; any other change keeps the flag the category already
    // had.
    m_placeholderAfter = edits ? false : type.placeholder;
}

void RItemsStep::redo()
{
    put(m_before, m_after, m_placeholderAfter);
}

void RItemsStep::undo()
{
    put(m_after, m_before, m_placeholderBefore);
}

void RItemsStep::put(const std::vector<TRdata>& out, const std::vector<TRdata>& in, bool placeholder)
{
    TRtype& type = m_file.Rtype[size_t(m_category)];
    const auto at = type.Rdata.begin() + m_first;
    // erase returns the iterator at the gap, so the new items land exactly where the old ones
    // were. For example, with first 3, one item out and one item in, only item 3 is replaced.
    type.Rdata.insert(type.Rdata.erase(at, at + qsizetype(out.size())), in.begin(), in.end());
    type.placeholder = placeholder;
    // An item removed from the end leaves the one before it on show.
    const int last = int(type.Rdata.size()) - 1;
    // For example, removing item 4 of five leaves four items, so last is 3 and item 3 is shown. If
    // the category becomes empty, last is -1 and that value is passed on.
    m_show(m_category, std::min(m_first, last));
}
