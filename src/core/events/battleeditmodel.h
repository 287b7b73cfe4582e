#pragma once
// Everything the battle data editor does to its copy of the battle file,
// without a window: the shown battle and its list entries, value edits,
// adding and removing battles, the starting positions, the selected position
// and moving it with the mouse. The window turns input into these calls.

#include "core/events/battlepositions.h"
#include "core/events/battletypes.h"
#include "core/records/recordtree.h"

#include <QPoint>
#include <QString>
#include <optional>
#include <vector>

class BattleEditModel {
public:
    /// The side of the battle field in cells.
    static constexpr int FieldSide = 64;

    void setLayout(const TWini& layout) { m_layout = layout; }
    const TWini& layout() const { return m_layout; }

    // ---- the file
    /// Reads the battle file into the editor's copy; a missing file is an empty
    /// list the first save creates. On failure the copy holds no battle
    /// (false + reason). Shows battle 0.
    bool load(const QString& path, QString* error = nullptr);
    bool save(const QString& path, QString* error = nullptr) const;
    /// The bytes a save writes.
    QByteArray fileBytes() const;
    TWfile& file() { return m_file; }
    const TWfile& file() const { return m_file; }
    int battleCount() const { return int(m_file.Wtype.Rdata.size()); }
    /// After the battles were replaced from outside: finds the name and map
    /// lines again and shows battle 0.
    void refresh();

    // ---- the shown battle
    /// Shows a battle (clamped; -1 when there is none): its entries and
    /// positions are rebuilt and no position stays selected.
    void selectBattle(int n);
    int battle() const { return m_battle; }
    const TRdata* shownBattle() const;
    const std::vector<TWselect>& entries() const { return m_entries; }
    const TRdatasingle* entryValue(int entry) const;
    /// The battle field number: the first value of the map line; -1 when none.
    int fieldNumber() const;

    // ---- value edits (each one step of the user's history)
    /// What an edit of an entry's value changes besides the value itself.
    struct Effect {
        bool changed = false;
        bool name = false;       // the battle's label
        bool field = false;      // the thumbnail
        bool positions = false;  // the markers
    };
    Effect setNumber(int entry, qint64 n);
    Effect setText(int entry, const QString& text, int datacode);

    // ---- battles
    /// Appends a battle, a copy of the shown one when there is one, and shows it.
    int appendBattle();
    /// Drops the last battle; false when one or none is left. When the dropped
    /// battle was shown, the new last one is shown.
    bool removeLastBattle();

    // ---- positions
    const WarPositions& positions() const { return m_positions; }
    std::optional<WarPositionRef> selected() const { return m_selected; }
    void clearSelection() { m_selected.reset(); }
    /// A click on a list entry: selects the position the entry belongs to, or none.
    void selectFromEntry(int entry);
    /// "使用鼠标设定位置后不取消选择".
    bool keepSelectionAfterMove = false;

    enum class Click { Nothing, Selected, Moved };
    /// A left click on a cell of the thumbnail (cells outside the field do nothing).
    Click click(QPoint cell);
    /// Stores a cell into a position's column and row values.
    bool movePosition(WarPositionRef p, QPoint cell);
    /// "X=c,Y=r", followed by " 友军k" or " 敌军k" when a shown position stands there.
    QString hoverText(QPoint cell) const;

    static bool insideField(QPoint cell)
    {
        return cell.x() >= 0 && cell.y() >= 0 && cell.x() < FieldSide && cell.y() < FieldSide;
    }

private:
    TRdata* battleData();
    TRdatasingle* editableValue(int entry);
    Effect effectOf(int entry) const;
    void recount();

    TWini m_layout;
    TWfile m_file;
    int m_battle = -1;
    std::vector<TWselect> m_entries;
    WarPositions m_positions;
    std::optional<WarPositionRef> m_selected;
};
