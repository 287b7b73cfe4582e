#pragma once
// The record-file tree every record editor exchanges. Field names follow the
// game tools' historical names so that code and file layouts can be matched.

#include <QByteArray>
#include <cstdint>
#include <vector>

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
