#pragma once
// One undoable change to the items of an R category: a range of items
// replaced (one item edited, one appended, the last removed) and whether
// item 0 was still the zeroed display item the file did not have. Only
// the items of the range are kept, never the whole file.

#include "core/records/recordtree.h"

#include <QUndoCommand>
#include <functional>
#include <vector>

class RItemsStep : public QUndoCommand {
public:
    /// Shows the category and item the change touched.
    using Show = std::function<void(int category, int item)>;

    /// Replaces `removed` items at `first` of `category` with `replacement`.
    /// `edits` marks the items as the user's own (no longer a placeholder).
    RItemsStep(const QString& text, TRFile& file, int category, int first, int removed,
               std::vector<TRdata> replacement, bool edits, Show show);

    void redo() override;
    void undo() override;

private:
    void put(const std::vector<TRdata>& out, const std::vector<TRdata>& in, bool placeholder);

    TRFile& m_file;
    int m_category;
    int m_first;
    std::vector<TRdata> m_before;
    std::vector<TRdata> m_after;
    bool m_placeholderBefore;
    bool m_placeholderAfter;
    Show m_show;
};
