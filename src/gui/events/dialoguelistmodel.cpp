#include "gui/events/dialoguelistmodel.h"

DialogueListModel::DialogueListModel(const TalkList& talk, QObject* parent)
    : QAbstractListModel(parent)
    , m_talk(talk)
{
}

int DialogueListModel::rowCount(const QModelIndex& parent) const
{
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
    if (size_t(n) >= m_talk.size())
        return QString();
    if (size_t(n) >= m_lines.size())
        m_lines.resize(size_t(n) + 1);
    Entry& e = m_lines[size_t(n)];
    const QByteArray& bytes = m_talk[size_t(n)].str;
    // Same start and length of a shared, hence unchanged, block: same bytes.
    const bool same = !e.line.isNull() && e.source.constData() == bytes.constData() && e.source.size() == bytes.size();
    if (!same) {
        e.source = bytes;
        e.line = talkListLine(n, decodeTalkText(m_talk[size_t(n)], m_talkcode));
    }
    return e.line;
}

void DialogueListModel::reload(int talkcode)
{
    beginResetModel();
    if (talkcode != m_talkcode)
        m_lines.clear();
    m_talkcode = talkcode;
    m_rows = int(m_talk.size());
    if (m_lines.size() > m_talk.size())
        m_lines.resize(m_talk.size());
    endResetModel();
}

void DialogueListModel::lineChanged(int n)
{
    if (n < 0 || n >= m_rows)
        return;
    if (size_t(n) < m_lines.size())
        m_lines[size_t(n)] = Entry();
    const QModelIndex at = index(n);
    emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
}

void DialogueListModel::lastRemoved()
{
    if (m_rows == 0)
        return;
    beginRemoveRows(QModelIndex(), m_rows - 1, m_rows - 1);
    --m_rows;
    if (m_lines.size() > size_t(m_rows))
        m_lines.resize(size_t(m_rows));
    endRemoveRows();
}
