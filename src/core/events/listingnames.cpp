#include "core/events/listingnames.h"
#include "core/events/battledata.h"
#include "core/records/ritemnames.h"

namespace {

// Names of the listing's categories 1..4 (characters, items, scenes, martial arts).
constexpr int kListedCategories = 5;

} // namespace

QStringList warNameLines(const TWfile& file, int datacode)
{
    QStringList lines;
    for (int i = 0; i < int(file.Wtype.Rdata.size()); ++i)
        lines << warName(file, i, datacode);
    return lines;
}

ListingNames::ListingNames(const GameConfig& config, const RecordsState& records, const EventsState& events, const TKDEFini& table_, const Tkdef50& names50_,
                           const TalkList& talk, const TalkList& speakers)
    : table(&table_), names50(&names50_), m_talk(&talk), m_speakers(&speakers), m_talkcode(config.run.talkcode)
{
    m_itemNames.resize(kListedCategories);
    for (int c = 1; c < kListedCategories && c < int(records.BaseRFile.Rtype.size()); ++c) {
        const int count = int(records.BaseRFile.Rtype[size_t(c)].Rdata.size());
        for (int i = 0; i < count; ++i)
            m_itemNames[size_t(c)] << rItemNameOf(records.BaseRFile, c, i, config.run.datacode);
    }
    for (int i = 0; i < int(events.BaseWarFile.Wtype.Rdata.size()); ++i)
        m_warNames << warBattleName(events.BaseWarFile, i, config.run.datacode);
}

QString ListingNames::item(int category, int n) const
{
    QString text = QString::number(n);
    if (category > 0 && category < int(m_itemNames.size()) && n >= 0 && n < m_itemNames[size_t(category)].size())
        text += m_itemNames[size_t(category)][n];
    return text;
}

QString ListingNames::war(int n) const
{
    QString text = QString::number(n);
    if (n >= 0 && n < m_warNames.size())
        text += m_warNames[n];
    return text;
}

QString ListingNames::talk(int n, bool* ok) const
{
    if (!m_talk) {
        if (ok)
            *ok = false;
        return QString();
    }
    return talkText(*m_talk, n, m_talkcode, ok);
}

QString ListingNames::speaker(int n, bool* ok) const
{
    if (!m_speakers) {
        if (ok)
            *ok = false;
        return QString();
    }
    return speakerName(*m_speakers, n, m_talkcode, ok);
}
