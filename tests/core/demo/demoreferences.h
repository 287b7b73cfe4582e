#pragma once
// Loads a whole demo game through the readers and lists every reference that
// does not resolve, as "where: what" lines.

#include "support/testgame.h"
#include "core/config/gamecontext.h"
#include "core/events/eventfile.h"
#include "core/events/talkfile.h"
#include "core/events/eventtypes.h"
#include "core/maps/maptypes.h"
#include "core/records/recordtree.h"
#include "core/records/remakelists.h"

#include <QStringList>
#include <array>

/// How many of each kind of thing the demo holds.
struct DemoCounts {
    int people = 0, things = 0, scenes = 0, arts = 0;  // R categories 1..4 of slot 0
    int battles = 0, warFields = 0;
    int talks = 0, speakers = 0;
    int headPics = 0;  // portraits of the head portrait pack (new-style dialogue)
    int faces = 0;     // pictures of the portrait group (characters' portrait field)
    int events = 0;
    int scenePictures = 0, mainPictures = 0, warPictures = 0;  // fewest over every picture mode
};

class DemoReferences {
public:
    explicit DemoReferences(const TestGame& game);

    bool loaded() const { return m_error.isEmpty(); }
    QString loadError() const { return m_error; }
    const DemoCounts& counts() const { return m_n; }

    QStringList recordProblems() const;
    QStringList eventProblems() const;
    QStringList mapProblems() const;
    QStringList battleProblems() const;

private:
    void load(const TestGame& game);
    int fewestPictures(const QString& idx, const QString& grp, const QString& imz, const QString& folder) const;
    void checkRecordFile(const TRFile& file, const QString& where, QStringList& out) const;
    void checkScene(const Tmap& scene, const Tmapevent& events, const QString& where, QStringList& out) const;

    GameContext m_ctx;
    QString m_error;
    DemoCounts m_n;
    std::vector<TRFile> m_slots;
    std::vector<Tmapstruct> m_sceneMaps;
    std::vector<TDfile> m_sceneEvents;
    Tmap m_mainMap;
    Tmapstruct m_warFields;
    TKDEFini m_table;
    EventList m_events;
    TalkList m_talk, m_speakers;
    TRemakeLists m_lists;
};

/// Problems of the event scripts (kept apart: the instruction table is long).
QStringList eventReferenceProblems(const EventList& events, const TKDEFini& table, const DemoCounts& n);
