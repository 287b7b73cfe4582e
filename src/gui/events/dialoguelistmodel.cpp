/*
 * Presents m_talk as the rows of a list model and decodes each line only when a view asks, through
 * m_decoded. The row count is kept in m_rows and changes only through reload and lastRemoved, so a
 * view always sees a count that matches the signals it received.
 */
#include "gui/events/dialoguelistmodel.h"

DialogueListModel::DialogueListModel(const TalkList& talk, QObject* parent)
    : QAbstractListModel(parent)
    , m_talk(talk)
{
}

int DialogueListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : m_rows;
}

QVariant DialogueListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return line(index.row());
}

QString DialogueListModel::line(int n) const
{
    // The cast to size_t turns a negative n into a huge value, so it also yields an empty line.
    if (size_t(n) >= m_talk.size())
        return QString();
    return talkListLine(n, m_decoded.text(m_talk[size_t(n)], size_t(n), m_talkcode).toString());
}

void DialogueListModel::reload(int talkcode)
{
    beginResetModel();
    // Texts decoded with a different talkcode are discarded; with the same code the cache survives
    // the reset.
    if (talkcode != m_talkcode)
        m_decoded.clear();
    m_talkcode = talkcode;
    m_rows = int(m_talk.size());
    endResetModel();
}

void DialogueListModel::lineChanged(int n)
{
    if (n < 0 || n >= m_rows)
        return;
    m_decoded.forget(size_t(n));
    const QModelIndex at = index(n);
    emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
}

void DialogueListModel::lastRemoved()
{
    if (m_rows == 0)
        return;
    // Called after the list has already shrunk; m_rows still holds the old count, so the removed
    // row is m_rows - 1.
    beginRemoveRows(QModelIndex(), m_rows - 1, m_rows - 1);
    --m_rows;
    m_decoded.forget(size_t(m_rows));
    endRemoveRows();
}
