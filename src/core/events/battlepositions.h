#pragma once
// The starting positions of both sides of a battle, read from the values that
// carry a position label: which characters take part, where each one starts,
// which positions are in use, and which position a list entry or a cell names.

#include "core/events/battletypes.h"
#include "core/maps/maptypes.h"
#include "core/records/recordtree.h"

#include <QPoint>
#include <optional>
#include <vector>

enum class WarSide { Ally, Enemy };

/// One position of one side (index from 0).
struct WarPositionRef {
    WarSide side = WarSide::Ally;
    int index = 0;
    bool operator==(const WarPositionRef&) const = default;
};

/// Position label values (`labelnum`).
namespace warlabel {
constexpr int AllyX = 1, AllyY = 2, EnemyX = 3, EnemyY = 4, ChosenAlly = 5, Enemy = 6, FixedAlly = 7;
}

struct WarPositions {
    std::vector<TWarpos> allies;
    std::vector<TWarpos> enemies;
    bool fixedList = false;  // the fixed allies (labelnum 7) take part instead of the player's choice

    /// In use: an enemy with a character; an ally always while the player
    /// chooses, only with a character while the fixed list is in use.
    bool shown(WarPositionRef p) const;
    const TWarpos* find(WarPositionRef p) const;
    /// The first shown ally standing on the cell, else the first shown enemy;
    /// `skip` is passed over.
    std::optional<WarPositionRef> at(QPoint cell, std::optional<WarPositionRef> skip = std::nullopt) const;
};

/// `countWarPos`: rebuilds both lists from the battle's values. Position k
/// takes its character from the k-th character value of its side and its
/// cell from the k-th x and y values of its side (missing ones stay 0).
WarPositions countWarPos(const TRdata& battle, const std::vector<TWselect>& entries);

/// The position a click on a list entry selects, nullopt when it selects none.
std::optional<WarPositionRef> positionOfEntry(const WarPositions& positions, const TRdata& battle,
                                              const TWselect& entry);

/// The values holding a position's column and row (nullptr where the battle has none).
struct WarCellValues {
    TRdatasingle* x = nullptr;
    TRdatasingle* y = nullptr;
};
WarCellValues positionCellValues(TRdata& battle, const std::vector<TWselect>& entries, WarPositionRef p);
