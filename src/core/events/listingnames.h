#pragma once
// Name lookups of the listing and the instruction dialogs: record items of
// the base R file, battles, dialogue texts and speaker names.

#include "core/events/talkfile.h"
#include "core/records/ritemnames.h"
#include "core/events/eventsstate.h"
#include "core/model/gameconfig.h"
#include "core/records/recordsstate.h"
#include "core/events/battletypes.h"
#include "core/events/eventtypes.h"
#include "core/events/decodedtalkcache.h"
#include "core/events/listingline.h"
#include <QString>
#include <QStringList>
#include <vector>

// Item names and labels of the base R file come from core/records/ritemnames.h
// (rItemNameOf, rItemLabel, rItemLabels); battles have their own below.
/// Pick-list lines of the battles: line i = warName(i).
QStringList warNameLines(const TWfile& file, int datacode);

/// Everything attribText needs besides the entry. Item and battle names are
/// decoded once when the object is built; dialogue texts and speaker names
/// are looked up in the lists on every call (their decoded texts are kept
/// while their bytes stay the same), so edits to them show at once.
/// Rebuild it after BaseRFile, the base battle data or the encodings change
/// (datacode and talkcode are taken when it is built). One thread at a time.
class ListingNames {
public:
    ListingNames() = default;
    ListingNames(const GameConfig& config, const RecordsState& records, const EventsState& events, const TKDEFini& table, const Tkdef50& names50,
                 const TalkList& talk, const TalkList& speakers);

    // Lookups written straight into a listing line, so no string is made per piece.
    /// rItemName: n, then the item's name when category and n name one.
    void writeItem(ListingLine& line, int category, int n) const;
    /// warName: n, then the battle's name when there is one.
    void writeWar(ListingLine& line, int n) const;
    /// False (nothing written) when there is no dialogue n.
    bool writeTalk(ListingLine& line, int n) const;
    /// False (nothing written) when there is no speaker n.
    bool writeSpeaker(ListingLine& line, int n) const;
    int speakerCount() const { return m_speakers ? int(m_speakers->size()) : 0; }

    const TKDEFini* table = nullptr;
    const Tkdef50* names50 = nullptr;

private:
    QStringView itemName(int category, int n) const;
    QStringView warName(int n) const;

    std::vector<QStringList> m_itemNames;  // [category][n] bare names; index 0 unused
    QStringList m_warNames;
    const TalkList* m_talk = nullptr;
    const TalkList* m_speakers = nullptr;
    int m_talkcode = 0;
    mutable DecodedTalkCache m_talkTexts;
    mutable DecodedTalkCache m_speakerNames;
};
