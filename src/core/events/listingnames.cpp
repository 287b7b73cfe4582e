/*
 * Builds the name lookups the listing uses. The constructor decodes, once, the item names of
 * categories 1..4 of the base R file and every battle name. It keeps pointers to the dialogue and
 * speaker lists and the talkcode. The write methods append a number and/or a text to a
 * ListingLine. Lookups that are out of range give empty views, so then only the number appears.
 * Dialogue and speaker texts go through the two DecodedTalkCache members on each call.
 */
#include "core/events/listingnames.h"
#include "core/events/battledata.h"
#include "core/records/ritemnames.h"

namespace {

// Names of the listing's categories 1..4 (characters, items, scenes, martial arts).
constexpr int kListedCategories = 5;

} // namespace

// One line per battle record: line i is warName(file, i, datacode).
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
    // Slot 0 stays empty, so that category c is slot c.
    m_itemNames.resize(kListedCategories);
    // Stops at category 4, or earlier if the R file has fewer types.
    for (int c = 1; c < kListedCategories && c < int(records.BaseRFile.Rtype.size()); ++c) {
        const int count = int(records.BaseRFile.Rtype[size_t(c)].Rdata.size());
        for (int i = 0; i < count; ++i)
            m_itemNames[size_t(c)] << rItemNameOf(records.BaseRFile, c, i, config.run.datacode);
    }
    for (int i = 0; i < int(events.BaseWarFile.Wtype.Rdata.size()); ++i)
        m_warNames << warBattleName(events.BaseWarFile, i, config.run.datacode);
}

QStringView ListingNames::itemName(int category, int n) const
{
    // Category 0, a category or number out of range, and a negative n all give an empty view.
    if (category > 0 && category < int(m_itemNames.size()) && n >= 0 && n < m_itemNames[size_t(category)].size())
        return m_itemNames[size_t(category)][n];
    return {};
}

QStringView ListingNames::warName(int n) const
{
    return n >= 0 && n < m_warNames.size() ? QStringView(m_warNames[n]) : QStringView();
}

void ListingNames::writeItem(ListingLine& line, int category, int n) const
{
    // For example, writeItem(line, 2, 7) writes "7" and then item 7's name in category 2, or only
    // "7" when there is no such item.
    line.number(n).text(itemName(category, n));
}

void ListingNames::writeWar(ListingLine& line, int n) const
{
    line.number(n).text(warName(n));
}

bool ListingNames::writeTalk(ListingLine& line, int n) const
{
    const TTalkStr* s = m_talk ? dialogueAt(*m_talk, n) : nullptr;
    // The entry's position comes from the pointer difference, because dialogueAt maps n to an
    // unsigned 16-bit index. For example, n = -1 looks up 65535.
    if (s)
        line.text(m_talkTexts.text(*s, size_t(s - m_talk->data()), m_talkcode));
    return s != nullptr;
}

bool ListingNames::writeSpeaker(ListingLine& line, int n) const
{
    const TTalkStr* s = m_speakers ? speakerAt(*m_speakers, n) : nullptr;
    if (!s)
        return false;
    // Here n is the position itself, since speakerAt rejects negative n rather than wrapping it.
    const QStringView name = m_speakerNames.text(*s, size_t(n), m_talkcode);
    const qsizetype zero = name.indexOf(QChar(0));  // a name ends at its first zero
    line.text(zero >= 0 ? name.left(zero) : name);
    return true;
}
