#pragma once
// The parsed configuration every subsystem may read: the picture list with
// its named ranges and the save slots.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

/// Named ranges of one picture list entry; endnum -2 means "to the last picture".
struct TGRPlistSection {
    int32_t num = 0;
    QStringList tag;
    std::vector<int32_t> beginnum;
    std::vector<int32_t> endnum;
};

/// One entry of the picture group viewer's list.
struct PictureListEntry {
    QString idx;
    QString grp;
    QString name;
    TGRPlistSection sections;
};

/// One save slot: the k-th pieces of the seven slot lists.
struct SaveSlot {
    QString RIDX, RGRP, SIDX, SGRP, DIDX, DGRP, RecordNote;
};
