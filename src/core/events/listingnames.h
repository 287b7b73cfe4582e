#pragma once
// Name lookups of the listing and the instruction dialogs: record items of
// the base R file, battles, dialogue texts and speaker names.

#include "core/events/talkfile.h"
#include "core/model/gamecontext.h"
#include "core/model/records.h"
#include <QString>
#include <QStringList>
#include <vector>

/// The name of item n of a category (first value of its name line as text,
/// cut at the first zero character); empty when out of range or nameless.
QString rItemBareName(const TRFile& file, int category, int n, int datacode);

/// `RItemName`: decimal n immediately followed by the item's name, or n alone
/// (out of range, no name line, or a category the file does not have).
/// Categories: 1 characters, 2 items, 3 scenes, 4 martial arts.
QString RItemName(const TRFile& file, int category, int n, int datacode);

/// Pick-list lines of a category: line i = RItemName(category, i).
QStringList rItemNameLines(const TRFile& file, int category, int datacode);
/// Pick-list lines of the battles: line i = WarName(i).
QStringList warNameLines(const TWfile& file, int datacode);

/// Everything AttribText needs besides the entry. Item and battle names are
/// decoded once when the object is built; dialogue texts and speaker names
/// are read from the lists on every call, so edits to them show at once.
/// Rebuild it after BaseRFile, the base battle data or the encodings change
/// (datacode and talkcode are taken when it is built).
class ListingNames {
public:
    ListingNames() = default;
    ListingNames(const GameContext& ctx, const TKDEFini& table, const Tkdef50& names50,
                 const TalkList& talk, const TalkList& speakers);

    QString item(int category, int n) const;  // RItemName
    QString war(int n) const;                 // WarName
    QString talk(int n, bool* ok = nullptr) const;
    QString speaker(int n, bool* ok = nullptr) const;
    int speakerCount() const { return m_speakers ? int(m_speakers->size()) : 0; }

    const TKDEFini* table = nullptr;
    const Tkdef50* names50 = nullptr;

private:
    std::vector<QStringList> m_itemNames;  // [category][n] bare names; index 0 unused
    QStringList m_warNames;
    const TalkList* m_talk = nullptr;
    const TalkList* m_speakers = nullptr;
    int m_talkcode = 0;
};
