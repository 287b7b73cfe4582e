// The demo's scene maps: villages, walled towns, river crossings and camps,
// laid out with roads, houses on 2 x 2 footprints, walls, trees, a raised
// hall and events with torches and fires.
#include "core/demo/demomaps.h"
#include "core/maps/mapshapes.h"
#include "core/maps/sceneevents.h"

#include <cmath>

namespace demomaps {
namespace {

using namespace demotile;
using namespace mapshape;

enum class Style { Village, Town, River, Camp };

Style styleOf(int index)
{
    static const Style styles[] = {Style::Village, Style::Town, Style::Town, Style::Camp, Style::Camp, Style::River,
                                   Style::Town, Style::Village, Style::Village, Style::Camp, Style::Town, Style::River};
    // index % 12 cycles through the twelve styles, one per scene, as demoSceneCount returns 12.
    return styles[index % 12];
}

// SceneBuilder owns the scene being built and marks used cells in m_used. house, object, wall and
// trees skip used cells, so whatever is placed first wins a cell, and the order of calls in
// demoScene decides the layout.
class SceneBuilder {
public:
    explicit SceneBuilder(int seed) : m_seed(seed)
    {
        m_scene.map = makeSceneMap();
        for (auto& row : m_scene.map.maplayer[EventLayer].pic)
            std::fill(row.begin(), row.end(), int16_t(-1));
        resetEventTable(m_scene.events);
    }
    DemoScene take() { return std::move(m_scene); }
    Tmap& map() { return m_scene.map; }

    void meadow()
    {
        for (int r = 0; r < SceneSide; ++r)
            for (int c = 0; c < SceneSide; ++c) {
                const double n = smoothNoise(c, r, 7, m_seed);
                const double speck = noise(c, r, m_seed + 1);
                // Smooth noise above 0.7 gives patches of deep grass; elsewhere the speck value
                // picks flowers above 0.94, Grass2 above 0.6 and plain grass otherwise.
                const int tile = n > 0.7 ? DeepGrass : speck > 0.94 ? Flowers : speck > 0.6 ? Grass2 : Grass;
                setPicture(map(), Ground, c, r, tile);
            }
    }
    void groundRect(int c0, int r0, int c1, int r1, int tile)
    {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                setPicture(map(), Ground, c, r, tile);
    }
    // Cells outside the scene count as not free, so a footprint that reaches past the edge fails.
    bool free(int c, int r) const { return c >= 0 && r >= 0 && c < SceneSide && r < SceneSide && !m_used[r][c]; }
    void reserve(int c, int r) { if (c >= 0 && r >= 0 && c < SceneSide && r < SceneSide) m_used[r][c] = true; }
    void reserveRect(int c0, int r0, int c1, int r1)
    {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                reserve(c, r);
    }
    // A house stands on the front cell of its footprint: `a` cells back along
    // the row (to the upper left on screen), `b` back along the column.
    bool house(int c, int r, int picture, int lift = 0)
    {
        // Mansions take 3 cells along the row, inns 3 along the column and others 2 x 2; all cells
        // are checked before any is reserved, so a blocked house leaves no trace.
        const int a = picture == Mansion ? 3 : 2, b = picture == Inn ? 3 : 2;
        for (int dc = 0; dc < a; ++dc)
            for (int dr = 0; dr < b; ++dr)
                if (!free(c - dc, r - dr))
                    return false;
        reserveRect(c - a + 1, r - b + 1, c, r);
        // Only the front cell gets the picture; lift goes into BuildingHeight, and a lifted
        // footprint gets a brick floor instead of gravel.
        setPicture(map(), Building, c, r, picture);
        setValue(map(), BuildingHeight, c, r, lift);
        groundRect(c - a + 1, r - b + 1, c, r, lift > 0 ? Bricks : Gravel);
        return true;
    }
    void object(int c, int r, int picture)
    {
        if (!free(c, r))
            return;
        reserve(c, r);
        setPicture(map(), Building, c, r, picture);
    }
    // Walls along a row run to the lower right on screen, along a column to the lower left.
    void wall(int c0, int r0, int length, bool alongRow, int picture)
    {
        for (int k = 0; k < length; ++k) {
            const int c = alongRow ? c0 + k : c0, r = alongRow ? r0 : r0 + k;
            // Used cells are skipped and the run continues, so a wall leaves a gap where something
            // was placed first.
            if (free(c, r)) {
                reserve(c, r);
                setPicture(map(), Building, c, r, picture);
            }
        }
    }
    void trees(double density, std::initializer_list<int> kinds)
    {
        const std::vector<int> pool(kinds);
        for (int r = 1; r < SceneSide - 1; ++r)
            for (int c = 1; c < SceneSide - 1; ++c) {
                // Ground values are stored doubled, so halving gives the tile; only grass kinds
                // and snow on unused interior cells can take a tree.
                const int g = value(map(), Ground, c, r) / 2;
                if ((g != Grass && g != Grass2 && g != DeepGrass && g != Flowers && g != Snow) || !free(c, r))
                    continue;
                // A cell grows a tree when its noise is under density x (0.4 + smooth noise), and
                // a second noise value picks the kind from the pool.
                if (noise(c, r, m_seed + 7) < density * (0.4 + smoothNoise(c, r, 9, m_seed + 3)))
                    object(c, r, pool[size_t(noise(c, r, m_seed + 9) * pool.size()) % pool.size()]);
            }
    }
    int event(int c, int r, int startPicture, int endPicture, int script, bool passable)
    {
        // Events are numbered in call order from 0; the cell is reserved but not checked first, so
        // an event may sit on a used cell.
        const int e = m_nextEvent++;
        setValue(map(), EventLayer, c, r, e);
        initNewEvent(m_scene.events, e, c, r);
        setEventWord(m_scene.events, e, eventword::Passable, passable ? 0 : 1);
        setEventWord(m_scene.events, e, eventword::Event1, int16_t(script));
        // Picture numbers are doubled here, as setPicture does for map cells; Delay 6 is set only
        // when the start and end pictures differ, so still events do not animate.
        setEventWord(m_scene.events, e, eventword::StartPicture, int16_t(startPicture * 2));
        setEventWord(m_scene.events, e, eventword::EndPicture, int16_t(endPicture * 2));
        setEventWord(m_scene.events, e, eventword::StartPicture2, int16_t(startPicture * 2));
        setEventWord(m_scene.events, e, eventword::Delay, startPicture == endPicture ? 0 : 6);
        reserve(c, r);
        return e;
    }
    // Something hung in the air layer, `height` pixels above the ground.
    void aloft(int c, int r, int picture, int height)
    {
        setPicture(map(), Air, c, r, picture);
        setValue(map(), AirHeight, c, r, height);
    }

private:
    DemoScene m_scene;
    int m_seed;
    int m_nextEvent = 0;
    bool m_used[SceneSide][SceneSide] = {};
};

// The road from the entrance (32, 56) north to the square, and across it.
void roads(SceneBuilder& b, int tile)
{
    // Columns 31..32 run from row 14 to the edge, rows 30..31 cross from column 6 to 58, and the
    // paved square 28..35 x 27..34 covers the crossing; all three are reserved.
    b.groundRect(31, 14, 32, 63, tile);
    b.groundRect(6, 30, 58, 31, tile);
    b.groundRect(28, 27, 35, 34, Paving);
    b.reserveRect(31, 14, 32, 63);
    b.reserveRect(6, 30, 58, 31);
    b.reserveRect(28, 27, 35, 34);
}

void villageHouses(SceneBuilder& b, int variant)
{
    const int pictures[] = {House, Hut, Inn, House, Mansion};
    int k = 0;
    for (int r : {22, 40, 46, 52})
        for (int c : {30, 35}) {
            const int front = c == 30 ? 29 : 35;
            const int door = front == 29 ? 30 : 33;
            // The door cell is checked first, and k counts house attempts, so a failed house still
            // uses up a picture; after a successful first attempt, the house is a House with door
            // script 11.
            if (b.free(door, r) && b.house(front, r, pictures[k++ % 5]))
                b.event(door, r, 0, 0, 10 + k, true);
        }
    for (int c : {12, 18, 24, 42, 48, 54})
        for (int r : {28, 35})
            b.house(c, r, pictures[(c + r + variant) % 5]);
}

void raisedHall(SceneBuilder& b)
{
    // A hall on a walled terrace: brick floor, the hall and its guard 14 pixels up.
    b.groundRect(44, 8, 53, 17, OldPaving);
    b.wall(43, 7, 12, true, CityWallLeft);
    b.wall(43, 8, 11, false, CityWallRight);
    b.house(50, 13, Mansion, 14);
    b.object(45, 15, Lantern);
    b.object(52, 16, Lantern);
    b.object(46, 10, OldPine);
    const int guard = b.event(48, 15, Townsfolk + 4, Townsfolk + 5, 30, false);
    setValue(b.map(), BuildingHeight, 48, 15, 14);
    (void)guard;
    b.object(53, 9, Pagoda);
}

void square(SceneBuilder& b)
{
    b.object(33, 29, Well);
    b.object(28, 27, Lantern);
    b.object(35, 34, Lantern);
    b.object(29, 34, Jars);
    b.event(30, 32, Townsfolk + 0, Townsfolk + 1, 5, false);      // an old man turning about
    b.event(34, 31, Townsfolk + 2, Townsfolk + 3, 6, false);      // a girl at the well
    b.event(32, 40, HeroWalk + 0, HeroWalk + 2, -1, false);       // someone walking the road
    b.event(31, 56, 0, 0, 1, true);                               // the entrance
    b.event(30, 52, Townsfolk + 8, Townsfolk + 9, 7, false);      // a merchant
    b.aloft(33, 33, Blossom, 30);
}

void river(SceneBuilder& b, int seed)
{
    for (int r = 0; r < SceneSide; ++r) {
        // The river's centre column swings up to 6 cells either side of column 14 as the row
        // changes; for scene 5 at row 0, sin(5) is about -0.96, giving centre 14 - 5 = 9.
        const int centre = 14 + int(6 * std::sin(r / 9.0 + seed));
        for (int c = centre - 4; c <= centre + 4; ++c) {
            const int d = std::abs(c - centre);
            b.groundRect(c, r, c, r, d <= 1 ? DeepWater : d <= 3 ? ShallowWater : Sand);
            b.reserve(c, r);
        }
    }
    for (int c = 0; c < SceneSide; ++c)
        for (int r : {30, 31})
            if (value(b.map(), Ground, c, r) / 2 == DeepWater || value(b.map(), Ground, c, r) / 2 == ShallowWater)
                b.groundRect(c, r, c, r, Planks);
}

void townWalls(SceneBuilder& b)
{
    // The east wall stops at row 29 and starts again at row 34, and the south wall on row 59
    // leaves columns 31..34 open, where the roads reach the edges.
    b.wall(4, 4, 56, true, CityWallLeft);
    b.wall(4, 5, 55, false, CityWallRight);
    b.wall(59, 5, 25, false, CityWallRight);
    b.wall(59, 34, 25, false, CityWallRight);
    b.wall(5, 59, 26, true, EarthWallLeft);
    b.wall(35, 59, 24, true, EarthWallLeft);
}

void camp(SceneBuilder& b)
{
    b.wall(16, 16, 14, true, FenceLeft);
    b.wall(16, 17, 13, false, FenceRight);
    b.wall(35, 16, 14, true, FenceLeft);
    b.object(22, 22, Jars);
    b.object(40, 20, Boulder);
    b.object(25, 40, Rock);
    b.event(24, 24, Townsfolk + 4, Townsfolk + 5, 40, false);  // guards
    b.event(40, 22, Townsfolk + 4, Townsfolk + 5, 41, false);
}

} // namespace

int demoSceneCount()
{
    return 12;
}

DemoScene demoScene(int index, int variant)
{
    const Style style = styleOf(index);
    SceneBuilder b(index * 31 + 5);
    // Order matters: river and camp ground come first, roads and the square reserve their cells
    // before houses, and trees go last so they only fill the grass that is left.
    b.meadow();
    if (style == Style::River)
        river(b, index);
    if (style == Style::Camp)
        b.groundRect(10, 10, 54, 54, Dirt);
    roads(b, style == Style::Town ? Paving : Dirt);
    square(b);
    if (style == Style::Town)
        townWalls(b);
    if (style == Style::Camp)
        camp(b);
    villageHouses(b, variant);
    if (style != Style::Camp)
        raisedHall(b);
    // Tree density is 0.12 for camps, 0.03 for towns and 0.07 otherwise; camp dirt is not grass,
    // so camp trees grow only outside the 10..54 square.
    b.trees(style == Style::Camp ? 0.12 : style == Style::Town ? 0.03 : 0.07,
            {Locust, Willow, Pine, Bamboo, SmallTree, Bush, Blossom, BigLocust});
    return b.take();
}

} // namespace demomaps
