#pragma once
// The in-memory records every editor exchanges. Field names follow the game
// tools' historical names so that code and file layouts can be matched.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QImage>
#include <cstdint>
#include <vector>

// ---- Typed values and the record-file tree -------------------------------

/// One stored value: `datalen` bytes exactly as in the file.
struct TRdatasingle {
    int16_t datatype = 0;   // 0 number, 1 string; other values carried only
    int32_t datalen = 0;    // width in bytes, never negative
    QByteArray data;        // exactly datalen bytes
};

// The counts of the record tree are the sizes of its vectors: members per
// repetition, repetitions per line, lines per item, items per category and
// categories per file. No count is kept beside them.

/// One repetition of a field group: one value per member.
struct TRarray {
    std::vector<TRdatasingle> dataarray;
};

/// One line of an item: a group head with its repetitions.
struct TRdataline {
    std::vector<TRarray> Rarray;
};

/// One item (row) of a category.
struct TRdata {
    std::vector<TRdataline> Rdataline;
};

/// One category of a record file.
struct TRtype {
    int32_t namepos = -1;   // line holding the item name, -1 when none
    int32_t mappos = -1;    // battle data only: line of the battle field number
    std::vector<TRdata> Rdata;
    // R files only: bytes of the category after its last whole item, written back
    // unchanged; and whether item 0 is a zeroed display item the file did not have.
    QByteArray surplus;
    bool placeholder = false;
};

/// A whole record file in memory.
struct TRFile {
    std::vector<TRtype> Rtype;
    // Parts the layout does not describe, kept so a save never loses them: index
    // entries after the described categories (relative to the end of the described
    // ones, so they move with it) and group bytes after that end.
    std::vector<int32_t> indexTail;
    QByteArray groupTail;
};

/// The remake's four list tables of 16-bit values; they live for the whole run.
struct TRemakeLists {
    std::vector<int16_t> Leave = std::vector<int16_t>(100);   // character per entry
    std::vector<int16_t> Effect = std::vector<int16_t>(200);  // frame count per entry
    std::vector<int16_t> Match = std::vector<int16_t>(300);   // weapon, martial art, bonus per entry
    std::vector<int16_t> Exp = std::vector<int16_t>(100);     // experience per level
};

/// The battle data file in memory: one category.
struct TWfile {
    TRtype Wtype;
};

// ---- Layout definitions read from the ini --------------------------------

/// One field definition of an R category.
struct TRtermini {
    int16_t datanum = 0;   // repeat count of the group starting here; <= 0 marks a member
    int16_t incnum = 0;    // definitions in the group
    int16_t datalen = 0;
    int16_t isstr = 0;
    int16_t isname = 0;
    int16_t quote = -1;    // referenced category, negative = none
    QString name;
    QString note;
};

struct TRini {
    std::vector<TRtermini> Rterm;
};

/// One field definition of the battle data.
struct TWtermini : TRtermini {
    int16_t ismapnum = 0;
    int16_t labeltype = 0;
    int16_t labelnum = 0;
};

struct TWini {
    std::vector<TWtermini> Wterm;
};

// ---- Display-line maps ----------------------------------------------------

struct Tselect {
    int16_t pos1 = 0;  // line
    int16_t pos2 = 0;  // repetition
    int16_t pos3 = 0;  // member
    QString name;
    int16_t quote = -1;
    QString note;
};

struct TWselect : Tselect {
    int16_t ismap = 0;
    int16_t labeltype = 0;
    int16_t labelnum = 0;
    int16_t labelcount = 0;
};

// ---- Events and dialogue -------------------------------------------------

struct TKDEFterm {
    int16_t index = 0;
    int16_t paramount = 0;  // words including the code word
    int16_t ifjump = 0;
    int16_t yesjump = 0;
    int16_t nojump = 0;
    QString note;
};

struct TKDEFini {
    int32_t KDEFnum = 0;
    std::vector<TKDEFterm> KDEFterm;
    int32_t talkarrange = 12;
};

struct Tattrib {
    int16_t attribnum = 0;
    int16_t parcount = 0;
    int16_t labelstatus = 0;
    int16_t labelway = 0;
    int16_t labelfrom = 0;
    int16_t labelto = 0;
    std::vector<int16_t> par;
};

struct Tevent {
    int16_t attribamount = 0;
    std::vector<Tattrib> attrib;
};
using Pevent = Tevent*;
using Pattrib = Tattrib*;

struct TEventData {
    int32_t datalen = 0;
    QByteArray data;
};

/// One raw dialogue string as stored (inversion is the file layer's business).
struct TTalkStr {
    int32_t len = 0;
    QByteArray str;
};

struct Tkdef50 {
    int32_t num = 0;
    QString other;
    QStringList sub;
};

struct T50memorylist {
    int32_t num = 0;
    std::vector<uint32_t> addr;
    QStringList note;
};

struct TDini {
    int32_t num = 0;
    QStringList attrib;
};

// ---- Pictures ------------------------------------------------------------

struct Tgrppic {
    int32_t size = 0;
    QByteArray data;
};

struct Tbmpdata {
    QImage::Format pixelperbit = QImage::Format_Indexed8;
    int32_t height = 0;
    int32_t width = 0;
    std::vector<QByteArray> data;  // rows
};

struct TPicdata {
    int32_t pictype = 0;
    int32_t xs = 0;
    int32_t ys = 0;
    int32_t blackground = 0;
    int32_t datasize = 0;
    QByteArray data;
};

struct TPNGdata {
    QByteArray data;
};

/// A decoded picture: colour rows premultiplied over black plus alpha rows.
struct TPNGbuf {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<QByteArray> data;
    std::vector<QByteArray> alpha;
};

struct TimzPng {
    int32_t len = 0;
    int16_t x = 0;
    int16_t y = 0;
    int32_t frame = 0;
    std::vector<int32_t> framelen;
    std::vector<TPNGdata> framedata;
    std::vector<TPNGbuf> PNG;
};
using PimzPNG = TimzPng*;

struct Timz {
    int32_t PNGnum = 0;
    std::vector<TimzPng> imzPNG;
};
using Pimz = Timz*;

/// 32-bit composition buffer of a whole map view (four bytes a pixel).
struct TScenePNGbuf {
    int32_t width = 0;
    int32_t Height = 0;
    std::vector<QByteArray> data;
};
using PScenePNGbuf = TScenePNGbuf*;

/// Named ranges of one picture list entry; endnum -2 means "to the last picture".
struct TGRPlistSection {
    int32_t num = 0;
    QStringList tag;
    std::vector<int32_t> beginnum;
    std::vector<int32_t> endnum;
};

// ---- Maps ----------------------------------------------------------------

struct Tmaplayer {
    std::vector<std::vector<int16_t>> pic;  // [y][x]
};

struct Tmap {
    int32_t layernum = 0;
    int32_t x = 0;  // width
    int32_t y = 0;  // height
    std::vector<Tmaplayer> maplayer;
};
using Pmap = Tmap*;

struct Tmapstruct {
    int32_t num = 0;
    std::vector<Tmap> map;
};

/// The event table of one scene: a fixed 4400-byte block.
struct Tmapevent {
    static constexpr int Size = 4400;
    QByteArray sceneevent = QByteArray(Size, '\0');
};
using Pmapevent = Tmapevent*;

struct TDfile {
    int32_t mapnum = 0;
    std::vector<Tmapevent> mapevent;
};

struct Tposition {
    int32_t x = 0;
    int32_t y = 0;
};

struct TWarpos {
    int32_t personnum = 0;
    int32_t x = 0;
    int32_t y = 0;
};

enum class TMapEditMode { RLEMode, IMZMode, PNGMode };
