/*
 * Implements BattleEditModel on top of the battle data functions. The model holds the layout, the
 * file, the index of the shown battle, its list entries from warItemLines, the positions from
 * countWarPos and an optional selected position. selectBattle rebuilds entries and positions, and
 * recount redoes the positions after value changes, dropping a selection that is no longer shown.
 * Entry indexes always refer to m_entries of the shown battle, so they change whenever a battle is
 * selected.
 */
#include "core/events/battleeditmodel.h"
#include "core/events/battledata.h"
#include "core/events/battlelist.h"
#include "core/model/integertext.h"
#include "core/records/values.h"
#include "core/records/ritems.h"

bool BattleEditModel::load(const QString& path, QString* error)
{
    const bool ok = loadEditedWarFile(path, m_layout, m_file, error);
    if (!ok)
        m_file = TWfile();  // what failed to read shows no battle rather than stale ones
    selectBattle(0);
    return ok;
}

bool BattleEditModel::save(const QString& path, QString* error) const
{
    return saveWarFile(path, m_file, error);
}

QByteArray BattleEditModel::fileBytes() const
{
    return warFileBytes(m_file);
}

void BattleEditModel::refresh()
{
    locateWarLines(m_file, m_layout);
    selectBattle(0);
}

void BattleEditModel::selectBattle(int n)
{
    // With 5 battles, n = 9 shows battle 4; with none, the result is -1 whatever n is.
    m_battle = battleCount() > 0 ? std::clamp(n, 0, battleCount() - 1) : -1;
    const TRdata* shown = shownBattle();
    m_entries = shown ? warItemLines(m_layout, *shown) : std::vector<TWselect>();
    m_selected.reset();
    recount();
}

const TRdata* BattleEditModel::shownBattle() const
{
    return m_battle >= 0 && m_battle < battleCount() ? &m_file.Wtype.Rdata[size_t(m_battle)] : nullptr;
}

TRdata* BattleEditModel::battleData()
{
    // The const_cast is valid because this object, and so m_file, is not const here.
    return const_cast<TRdata*>(std::as_const(*this).shownBattle());
}

const TRdatasingle* BattleEditModel::entryValue(int entry) const
{
    const TRdata* shown = shownBattle();
    if (!shown || entry < 0 || entry >= int(m_entries.size()))
        return nullptr;
    return warEntryValue(*shown, m_entries[size_t(entry)]);
}

TRdatasingle* BattleEditModel::editableValue(int entry)
{
    return const_cast<TRdatasingle*>(std::as_const(*this).entryValue(entry));
}

int BattleEditModel::fieldNumber() const
{
    const TRdata* shown = shownBattle();
    // mappos is the map line that locateWarLines found; the number is the first element of its
    // first repeat.
    const int line = m_file.Wtype.mappos;
    if (!shown || line < 0 || line >= int(shown->Rdataline.size()))
        return -1;
    const TRdataline& l = shown->Rdataline[size_t(line)];
    if (l.Rarray.empty() || l.Rarray.front().dataarray.empty())
        return -1;
    return int(getValueNumber(l.Rarray.front().dataarray.front()));
}

BattleEditModel::Effect BattleEditModel::effectOf(int entry) const
{
    // No bounds check here; callers reach this only after editableValue returned a value, so entry
    // is in range.
    const TWselect& e = m_entries[size_t(entry)];
    Effect effect;
    effect.changed = true;
    effect.name = e.pos1 == m_file.Wtype.namepos;
    // The thumbnail changes for an entry flagged as map, or for the first value of the map line.
    effect.field = e.ismap != 0 || (e.pos1 == m_file.Wtype.mappos && e.pos2 == 0 && e.pos3 == 0);
    effect.positions = e.labelnum != 0;
    return effect;
}

BattleEditModel::Effect BattleEditModel::setNumber(int entry, qint64 n)
{
    TRdatasingle* v = editableValue(entry);
    // An unchanged number returns an Effect with changed false and skips recount.
    if (!v || getValueNumber(*v) == n)
        return {};
    setValueNumber(*v, n);
    recount();
    return effectOf(entry);
}

BattleEditModel::Effect BattleEditModel::setText(int entry, const QString& text, int datacode)
{
    TRdatasingle* v = editableValue(entry);
    if (!v)
        return {};
    // Type 0 is numeric: the text must parse as an integer, and text that does not changes
    // nothing.
    if (v->datatype == 0) {
        int32_t n = 0;
        return parseValueInteger(text, n) ? setNumber(entry, n) : Effect{};
    }
    // Storing the shown text again could drop bytes behind its terminator.
    if (getValueText(*v, datacode) == text)
        return {};
    setValueText(*v, text, datacode);
    return effectOf(entry);
}

int BattleEditModel::appendBattle()
{
    std::optional<TRdata> source;
    // The shown battle is copied first because push_back into Rdata may reallocate and leave the
    // shown pointer dangling.
    if (const TRdata* shown = shownBattle())
        source = *shown;
    const int added = appendWarItem(m_file, m_layout, source ? &*source : nullptr);
    selectBattle(added);
    return added;
}

bool BattleEditModel::removeLastBattle()
{
    // Worked out before the removal, while the shown index can still equal the last index.
    const bool shownDropped = m_battle == battleCount() - 1;
    if (!removeLastRItem(m_file.Wtype))
        return false;
    if (shownDropped)
        selectBattle(battleCount() - 1);
    return true;
}

void BattleEditModel::recount()
{
    const TRdata* shown = shownBattle();
    m_positions = shown ? countWarPos(*shown, m_entries) : WarPositions();
    // A position that went out of use is no longer selectable.
    if (m_selected && !m_positions.shown(*m_selected))
        m_selected.reset();
}

void BattleEditModel::selectFromEntry(int entry)
{
    const TRdata* shown = shownBattle();
    m_selected.reset();
    if (shown && entry >= 0 && entry < int(m_entries.size()))
        m_selected = positionOfEntry(m_positions, *shown, m_entries[size_t(entry)]);
}

BattleEditModel::Click BattleEditModel::click(QPoint cell)
{
    if (!insideField(cell))
        return Click::Nothing;
    // Without a selection, the click selects whatever position stands on the cell.
    if (!m_selected) {
        m_selected = m_positions.at(cell);
        return m_selected ? Click::Selected : Click::Nothing;
    }
    // A different position on the cell takes over the selection; otherwise the selected position
    // moves there.
    if (const auto other = m_positions.at(cell, m_selected)) {
        m_selected = other;
        return Click::Selected;
    }
    const WarPositionRef moved = *m_selected;
    // The selection is cleared before the move and restored only when keepSelectionAfterMove is
    // set and the position is still shown after recount.
    m_selected.reset();
    movePosition(moved, cell);
    if (keepSelectionAfterMove && m_positions.shown(moved))
        m_selected = moved;
    return Click::Moved;
}

bool BattleEditModel::movePosition(WarPositionRef p, QPoint cell)
{
    TRdata* shown = battleData();
    if (!shown)
        return false;
    // Either cell value may be missing; only the ones present are written, and the result tells
    // whether any was.
    const WarCellValues values = positionCellValues(*shown, m_entries, p);
    if (values.x)
        setValueNumber(*values.x, cell.x());
    if (values.y)
        setValueNumber(*values.y, cell.y());
    recount();
    return values.x || values.y;
}

QString BattleEditModel::hoverText(QPoint cell) const
{
    QString text = QStringLiteral("X=%1,Y=%2").arg(cell.x()).arg(cell.y());
    // The position index is shown counting from 1.
    if (const auto p = m_positions.at(cell))
        text += (p->side == WarSide::Ally ? QStringLiteral(" 友军") : QStringLiteral(" 敌军"))
            + QString::number(p->index + 1);
    return text;
}
