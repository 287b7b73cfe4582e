#pragma once
// The lines of the dialogue drop-down ("12:text") over the document's
// dialogues. A line is decoded only when a view asks for it, so a file of many
// thousand dialogues opens without decoding them all. Decoded texts are kept
// as the listing keeps them (DecodedTalkCache): a dialogue written since is
// decoded again, the others stay decoded across reloads.

#include "core/events/decodedtalkcache.h"
#include "core/events/talkfile.h"

#include <QAbstractListModel>

class DialogueListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit DialogueListModel(const TalkList& talk, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    /// Shows the list as it is now, its texts decoded by `talkcode`. A reset:
    /// a combo box falls back to the first line.
    void reload(int talkcode);
    /// Dialogue `n` was changed in place.
    void lineChanged(int n);
    /// The last dialogue was dropped.
    void lastRemoved();

private:
    QString line(int n) const;

    const TalkList& m_talk;
    int m_rows = 0;
    int m_talkcode = 0;
    mutable DecodedTalkCache m_decoded;
};
