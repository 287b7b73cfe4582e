// The demo's main map and battle fields.
#include "core/demo/demomaps.h"
#include "core/maps/mapshapes.h"

#include <cmath>

namespace demomaps {

namespace {

using namespace demotile;
using namespace mapshape;

// N is used as both the width and the height of the main map in every loop and bound below.
constexpr int N = MainSide;

// Land height: two continents and scattered islands; above 0.5 is land.
double landHeight(int c, int r)
{
    auto bump = [](double c, double r, double cx, double cy, double radius) {
        // bump is 1 - d² inside the radius and 0 beyond it; at half the radius, d = 0.5 gives
        // 0.75.
        const double d = std::hypot(c - cx, r - cy) / radius;
        return std::max(0.0, 1.0 - d * d);
    };
    // The three noise weights add up to 1, so n stays in 0..1.
    const double n = 0.55 * smoothNoise(c, r, 48, 11) + 0.3 * smoothNoise(c, r, 17, 12) + 0.15 * smoothNoise(c, r, 6, 13);
    // The third continent is scaled by 0.55, so even its centre rises less than the other two.
    const double continents = std::max({bump(c, r, 110, 110, 150), bump(c, r, 330, 290, 140), 0.55 * bump(c, r, 380, 90, 70)});
    // Away from every continent h is at most 0.5 × 1 = 0.5, so open sea never reaches the land
    // threshold. At a continent centre h is at least 0.55, so it is always land.
    return 0.5 * n + 0.55 * continents;
}

void groundAndMountains(Tmap& m)
{
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) {
            const double h = landHeight(c, r);
            int tile = DeepSea;
            // Land first picks a vegetation tile from a second noise, then height overrides it:
            // above 0.84 Highland, above 0.93 SnowField. Low land below 0.62 can turn into Desert
            // where a third noise exceeds 0.75.
            if (h > 0.53) {
                const double v = smoothNoise(c, r, 9, 21);
                tile = v > 0.72 ? Woodland : v > 0.45 ? Plain : Meadow;
                if (h > 0.84)
                    tile = Highland;
                if (h > 0.93)
                    tile = SnowField;
                if (h < 0.62 && smoothNoise(c, r, 20, 22) > 0.75)
                    tile = Desert;
            } else if (h > 0.5) {
                tile = Desert;
            } else if (h > 0.45) {
                tile = ShallowSea;
            }
            setPicture(m, MainGround, c, r, tile);
        }
}

// Walks up to 400 steps from (c, r) along (dc, dr), stamping a two-cell-wide ShallowSea strip. It
// stops at the border margin, or where land height drops below 0.47, meaning the river has reached
// the sea.
void river(Tmap& m, double c, double r, double dc, double dr, int seed)
{
    for (int step = 0; step < 400; ++step) {
        const int ic = int(c), ir = int(r);
        // The ic < N - 1 bound keeps the second stamped cell, ic + 1, inside the map.
        if (ic < 1 || ir < 1 || ic >= N - 1 || ir >= N - 1 || landHeight(ic, ir) < 0.47)
            return;
        for (int k = 0; k <= 1; ++k)
            setPicture(m, MainGround, ic + k, ir, ShallowSea);
        // bend lies in -0.8..0.8 and is added along the perpendicular (dr, -dc). Because dc and dr
        // never change, the river keeps its heading and only wiggles around it.
        const double bend = (smoothNoise(step, seed, 12, seed) - 0.5) * 1.6;
        c += dc + bend * dr;
        r += dr - bend * dc;
    }
}

bool landAt(const Tmap& m, int c, int r)
{
    // Ground values are halved before being compared with tile constants, both here and in
    // mountainsAndForests.
    const int g = value(m, MainGround, c, r) / 2;
    return g != ShallowSea && g != DeepSea;
}

// A building on the front cell of its footprint; every covered cell refers to the front cell.
void building(Tmap& m, int c, int r, int picture, int size)
{
    // The footprint extends backwards from the front cell. Example: size 2 at (10, 10) covers
    // columns 9..10 and rows 9..10. Any cell that already holds a building or a reference cancels
    // the placement without a report.
    for (int dc = 0; dc < size; ++dc)
        for (int dr = 0; dr < size; ++dr)
            if (value(m, MainBuilding, c - dc, r - dr) != 0 || value(m, MainRefX, c - dc, r - dr) != 0)
                return;
    // Only the front cell gets the picture; every covered cell, the front cell included, stores
    // the front coordinates in MainRefX and MainRefY.
    setPicture(m, MainBuilding, c, r, picture);
    for (int dc = 0; dc < size; ++dc)
        for (int dr = 0; dr < size; ++dr) {
            setValue(m, MainRefX, c - dc, r - dr, c);
            setValue(m, MainRefY, c - dc, r - dr, r);
        }
}

// True only if every footprint cell is land and no building refers to it, so rivers and other
// buildings block placement.
bool clear(const Tmap& m, int c, int r, int size)
{
    for (int dc = 0; dc < size; ++dc)
        for (int dr = 0; dr < size; ++dr)
            if (!landAt(m, c - dc, r - dr) || value(m, MainRefX, c - dc, r - dr) != 0)
                return false;
    return true;
}

// Mountains on the high ground, forests on the woodland, in a sparse lattice.
void mountainsAndForests(Tmap& m)
{
    // Cells are visited every second row and column, from 6 up to N - 3. The noise value t decides
    // both whether something is placed and what it is.
    for (int r = 6; r < N - 2; r += 2)
        for (int c = 6; c < N - 2; c += 2) {
            const int g = value(m, MainGround, c, r) / 2;
            const double t = noise(c, r, 36);
            // SnowField takes SnowMountain (size 5) below 0.25 and HighMountain (size 4) up to
            // 0.5. Woodland takes PineForest below 0.2, BigForest (size 3) up to 0.35 and Forest
            // up to 0.5. Plain and Meadow get a Hill on only 4% of cells.
            if (g == SnowField && t < 0.5 && clear(m, c, r, 5))
                building(m, c, r, t < 0.25 ? SnowMountain : HighMountain, t < 0.25 ? 5 : 4);
            else if (g == Highland && t < 0.3 && clear(m, c, r, 3))
                building(m, c, r, t < 0.2 ? Peak : Hills, 3);
            else if (g == Woodland && t < 0.5 && clear(m, c, r, 2))
                building(m, c, r, t < 0.2 ? PineForest : t < 0.35 ? BigForest : Forest, t >= 0.2 && t < 0.35 ? 3 : 2);
            else if ((g == Plain || g == Meadow) && t < 0.04 && clear(m, c, r, 2))
                building(m, c, r, Hill, 2);
        }
}

// Removes the building on front cell (c, r) and every reference to it.
void removeBuilding(Tmap& m, int c, int r)
{
    setValue(m, MainBuilding, c, r, 0);
    for (int dr = 0; dr < 5; ++dr)  // footprints reach at most five cells back
        for (int dc = 0; dc < 5; ++dc)
            if (value(m, MainRefX, c - dc, r - dr) == c && value(m, MainRefY, c - dc, r - dr) == r) {
                setValue(m, MainRefX, c - dc, r - dr, 0);
                setValue(m, MainRefY, c - dc, r - dr, 0);
            }
}

void town(Tmap& m, int c, int r, int index)
{
    // Clear the ground and every building that reaches into the town's square,
    // so no reference outside it is left pointing at a removed building.
    for (int dr = -8; dr <= 8; ++dr)
        for (int dc = -8; dc <= 8; ++dc) {
            // Each cell of the 17 × 17 square that holds a reference removes that whole building,
            // including cells outside the square. Only the inner 13 × 13 square is turned into
            // Plain.
            const int rc = value(m, MainRefX, c + dc, r + dr), rr = value(m, MainRefY, c + dc, r + dr);
            if (rc != 0 || rr != 0)
                removeBuilding(m, rc, rr);
            if (std::abs(dc) <= 6 && std::abs(dr) <= 6)
                setPicture(m, MainGround, c + dc, r + dr, Plain);
        }
    const int kinds[] = {Village, City, Town, Temple, Town, Village, City, Village, Temple, Town, City, Village};
    // Kinds cycle through the 12 entries; index 1 gives City, which has a 4 × 4 footprint, Town 3
    // × 3 and the rest 2 × 2.
    const int kind = kinds[index % 12];
    const int size = kind == City ? 4 : kind == Town ? 3 : 2;
    building(m, c, r, kind, size);
    // Roads out of the gate.
    for (int k = 1; k <= 6; ++k) {
        // Roads are 6 cells long and run along increasing column and increasing row from the gate,
        // on the surface layer, so the ground underneath is kept.
        setPicture(m, MainSurface, c + k, r, Road);
        setPicture(m, MainSurface, c, r + k, Road);
    }
}

} // namespace

Tmap demoMainMap()
{
    Tmap m = makeMap(MainLayers, N, N);
    // Order matters. Rivers carve ShallowSea after the ground is laid, so clear() keeps mountains
    // and forests off them. Towns come last so they can clear whatever stands in their squares.
    groundAndMountains(m);
    // Start points step by (53, 41); i = 2 starts at (166, 132). dc alternates between -0.6 and
    // 0.8, and dr is always 0.7, so every river heads towards higher rows.
    for (int i = 0; i < 6; ++i)
        river(m, 60 + 53 * i, 50 + 41 * i, i % 2 ? 0.8 : -0.6, 0.7, 40 + i);
    mountainsAndForests(m);
    // Positions wrap modulo 140 into 30..169; i = 1 places a town at (67, 83).
    for (int i = 0; i < 12; ++i)
        town(m, 30 + (i * 37) % 140, 30 + (i * 53) % 140, i);
    return m;
}

int demoWarFieldCount()
{
    // Matches the ten entries of grounds in demoWarFields.
    return 10;
}

std::vector<Tmap> demoWarFields()
{
    // Indexed by field number; Grass appears twice, for fields 0 and 8.
    static const int grounds[] = {Grass, Dirt, Sand, Snow, Paving, DeepGrass, Grass2, Gravel, Grass, CaveFloor};
    std::vector<Tmap> fields;
    for (int f = 0; f < demoWarFieldCount(); ++f) {
        Tmap m = makeMap(WarLayers, WarSide, WarSide);
        for (int r = 0; r < WarSide; ++r)
            for (int c = 0; c < WarSide; ++c) {
                // Where the noise exceeds 0.7, the ground swaps to a contrasting patch: DeepGrass
                // on Grass fields, Grass on every other field.
                const bool patch = smoothNoise(c, r, 6, 50 + f) > 0.7;
                setPicture(m, 0, c, r, patch ? (grounds[f] == Grass ? DeepGrass : Grass) : grounds[f]);
                const double t = noise(c, r, 60 + f);
                // The edge band is the first 8 rows and columns plus everything past 55. A quarter
                // of its cells get a plant or boulder on layer 1, while only 1.5% of inner cells
                // get a Rock.
                const bool edge = c < 8 || r < 8 || c > 55 || r > 55;
                if (edge && t < 0.25)
                    setPicture(m, 1, c, r, grounds[f] == Snow ? Pine : grounds[f] == CaveFloor ? Boulder : (t < 0.12 ? Willow : Bush));
                else if (!edge && t < 0.015)
                    setPicture(m, 1, c, r, Rock);
            }
        // Field 4, the Paving field, gets two wall lines along row 10 and column 10, running from
        // 10 to 53.
        if (f == 4)
            for (int k = 10; k < 54; ++k) {
                setPicture(m, 1, k, 10, CityWallLeft);
                setPicture(m, 1, 10, k, CityWallRight);
            }
        // Fields 1 and 7 (Dirt and Gravel) get four houses on row 14 at columns 20, 26, 32 and 38,
        // alternating House and Hut.
        if (f == 1 || f == 7)
            for (int k = 0; k < 4; ++k)
                setPicture(m, 1, 20 + 6 * k, 14, k % 2 ? Hut : House);
        fields.push_back(std::move(m));
    }
    return fields;
}

} // namespace demomaps
