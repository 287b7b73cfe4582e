#pragma once
// Messages the map editors share.

#include "core/maps/maptypes.h"

#include <QString>

/// What a map editor tells the user when the pictures of a mode cannot be read.
inline QString modeFailureMessage(TMapEditMode mode)
{
    switch (mode) {
    case TMapEditMode::IMZMode: return QStringLiteral("读取IMZ文件失败！");
    case TMapEditMode::PNGMode: return QStringLiteral("读取IMZ文件夹失败！");
    case TMapEditMode::RLEMode: break;
    }
    return QStringLiteral("读取IDX或GRP文件错误！");
}
