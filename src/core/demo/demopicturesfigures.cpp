// People: the hero and townsfolk walking on the maps, and the fighters of
// the numbered battle groups, all from one small figure drawer.

#include "core/demo/demopicturesiso.h"
#include "core/demo/demopicturesparts.h"

#include <cmath>

namespace demopictures {
namespace {

using namespace demopalette;

enum class Weapon { None, Sword, Spear, Fan };
enum class Headwear { Topknot, Bald, Hat, Helmet, Buns, WhiteHair };

struct Look {
    // robeShade is the middle shade of the robe; drawFigure also uses it +2 for the lit side and
    // -3 for the dark side.
    Ramp robe = Cloth;
    double robeShade = 9;
    Ramp trim = Red;
    Headwear head = Headwear::Topknot;
    bool beard = false;
    Weapon weapon = Weapon::None;
};

struct Pose {
    // Fields are filled by position in the brace initialisers below, so the order stride, arm,
    // back, lean, swoosh must stay.
    double stride = 0;  // -1..1: which leg is forward
    double arm = 0;     // weapon arm angle in radians from hanging down, forward positive
    bool back = false;  // seen from behind
    double lean = 0;    // pixels the upper body leans forward
    bool swoosh = false;
};

void limb(Canvas& c, double x0, double y0, double x1, double y1, double width, int color)
{
    // Using a length of at least 1 keeps zero-length limbs from dividing by zero. Example: (0, 0)
    // to (10, 0) with width 4 gives normal (0, 2) and a 10 × 4 quadrilateral.
    const double dx = x1 - x0, dy = y1 - y0, len = std::max(1.0, std::hypot(dx, dy));
    const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    c.fillPolygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, flat(color));
}

void drawWeapon(Canvas& c, Weapon w, double hx, double hy, double angle, double scale)
{
    // The angle is measured from straight down: angle 0 gives (dx, dy) = (0, 1).
    const double dx = std::sin(angle), dy = std::cos(angle);
    if (w == Weapon::Sword) {
        // The sword's hilt reaches 3 units behind the hand and its blade 20 units ahead. The
        // spear's shaft runs from 14 behind to 18 ahead, its head from 18 to 24, and a red tassel
        // pixel sits at 17. All lengths are multiplied by scale.
        limb(c, hx - dx * 3 * scale, hy - dy * 3 * scale, hx, hy, 2 * scale, index(Gold, 8));
        limb(c, hx, hy, hx + dx * 20 * scale, hy + dy * 20 * scale, 1.6 * scale, index(Grey, 14));
    } else if (w == Weapon::Spear) {
        limb(c, hx - dx * 14 * scale, hy - dy * 14 * scale, hx + dx * 18 * scale, hy + dy * 18 * scale, 1.4 * scale,
             index(Wood, 6));
        limb(c, hx + dx * 18 * scale, hy + dy * 18 * scale, hx + dx * 24 * scale, hy + dy * 24 * scale, 2.4 * scale,
             index(Grey, 13));
        c.set(int(hx + dx * 17 * scale), int(hy + dy * 17 * scale), index(Red, 10));
    } else if (w == Weapon::Fan) {
        // The fan is a checkered ellipse 4 units ahead of the hand; pixel parity picks cloth or
        // wood.
        c.fillEllipse(hx + dx * 4 * scale, hy + dy * 4 * scale, 4 * scale, 4 * scale,
                      [](int x, int y) { return (x + y) % 2 ? index(Cloth, 14) : index(Wood, 8); });
    }
}

void drawHead(Canvas& c, double x, double y, double r, const Look& look, bool back)
{
    const int skin = index(Skin, 10), skinShade = index(Skin, 7);
    const int hair = look.head == Headwear::WhiteHair ? index(Grey, 13) : index(Grey, 2);
    // Pixels more than 0.4 r right of centre get the darker skin, shading the side away from the
    // light.
    c.fillEllipse(x, y, r, r * 1.1, [=](int px, int) { return px > x + r * 0.4 ? skinShade : skin; });
    switch (look.head) {
    case Headwear::Bald:
        c.fillEllipse(x - r * 0.3, y - r * 0.5, r * 0.3, r * 0.2, flat(index(Skin, 13)));
        break;
    case Headwear::Hat:
        c.fillEllipse(x, y - r * 0.6, r * 1.9, r * 0.55, flat(index(Sand, 9)));
        c.fillEllipse(x, y - r * 1.0, r * 0.8, r * 0.6, flat(index(Sand, 11)));
        break;
    case Headwear::Helmet:
        // In front view, the helmet leaves everything below y - 0.1 r transparent so the face
        // shows. From behind it covers the whole head. Its left half is drawn lighter.
        c.fillEllipse(x, y - r * 0.25, r * 1.05, r * 0.95, [=](int px, int py) {
            return py > y - r * 0.1 && !back ? -1 : index(Stone, px < x ? 11 : 7);
        });
        c.fillRect(int(x) - 1, int(y - r * 1.6), 2, int(r * 0.6), flat(index(Red, 9)));
        break;
    // Covers Topknot, Buns and WhiteHair. In front view only the hair above y - 0.25 r is drawn.
    default:
        c.fillEllipse(x, y - r * 0.35, r * 1.02, r * 0.8, [=](int, int py) {
            return back || py < y - r * 0.25 ? hair : -1;
        });
        if (look.head == Headwear::Buns) {
            c.fillEllipse(x - r, y - r * 0.9, r * 0.45, r * 0.45, flat(hair));
            c.fillEllipse(x + r, y - r * 0.9, r * 0.45, r * 0.45, flat(hair));
        } else {
            c.fillEllipse(x, y - r * 1.25, r * 0.45, r * 0.4, flat(hair));
        }
    }
    if (back) {
        // Seen from behind, heads with hair get a full hair ellipse over the face. The early
        // return then skips the eyes and beard.
        if (look.head != Headwear::Hat && look.head != Headwear::Helmet && look.head != Headwear::Bald)
            c.fillEllipse(x, y, r, r * 1.1, flat(hair));
        return;
    }
    c.set(int(x + r * 0.1), int(y + r * 0.1), index(Grey, 1));  // eyes look to the right
    c.set(int(x + r * 0.6), int(y + r * 0.1), index(Grey, 1));
    if (look.beard)
        c.fillPolygon({{x - r * 0.2, y + r * 0.5}, {x + r * 0.9, y + r * 0.5}, {x + r * 0.4, y + r * 1.9}},
                      flat(look.head == Headwear::WhiteHair ? index(Grey, 14) : index(Grey, 3)));
}

// A figure of `h` pixels (feet at baseY), facing to the lower right.
void drawFigure(Canvas& c, double x, double baseY, double h, const Look& look, const Pose& pose)
{
    // The figure is laid out in a 50-unit design scaled by s. Example: h = 60 gives s = 1.2, hip
    // at baseY - 18 and shoulder at baseY - 39.6.
    const double s = h / 50;
    // shade clamps to 0..15, so robeShade 13 + 2 and robeShade 4 - 3 both stay on the ramp.
    const int robeLit = shade(look.robe, look.robeShade + 2), robe = shade(look.robe, look.robeShade);
    const int robeDark = shade(look.robe, look.robeShade - 3);
    const double hip = baseY - 15 * s, shoulder = baseY - 33 * s;
    // lean shifts only the upper body; legs and the bottom of the robe stay centred on x.
    const double top = x + pose.lean * s;
    // Legs, then the robe over their tops.
    limb(c, x - 3 * s, hip, x - 3 * s - pose.stride * 5 * s, baseY - 1, 4 * s, index(Grey, 3));
    limb(c, x + 3 * s, hip, x + 3 * s + pose.stride * 5 * s, baseY - 1, 4 * s, index(Grey, 4));
    c.fillRect(int(x - 3 * s - pose.stride * 5 * s) - 2, int(baseY) - 2, int(5 * s), 2, flat(index(Grey, 1)));
    c.fillRect(int(x + 3 * s + pose.stride * 5 * s) - 2, int(baseY) - 2, int(5 * s), 2, flat(index(Grey, 2)));
    // The robe is drawn after the legs so it covers their tops. It is a trapezoid from the
    // shoulders to 10 units above the feet, shaded in three vertical bands relative to top.
    c.fillPolygon({{top - 7 * s, shoulder}, {top + 7 * s, shoulder}, {x + 10 * s, baseY - 10 * s}, {x - 10 * s, baseY - 10 * s}},
                  [=](int px, int) { return px < top - 3 * s ? robeLit : px > top + 4 * s ? robeDark : robe; });
    c.fillRect(int(x - 8 * s), int(baseY - 20 * s), int(16 * s), int(2.5 * s) + 1, flat(index(look.trim, 7)));
    if (!pose.back)  // collar
        c.fillPolygon({{top - 3 * s, shoulder}, {top + 3 * s, shoulder}, {top, shoulder + 6 * s}}, flat(index(Cloth, 14)));
    // Arms: the far one hangs, the near one holds the weapon.
    limb(c, top - 6 * s, shoulder + 2 * s, top - 7 * s - pose.stride * 3 * s, shoulder + 15 * s, 3.5 * s, robeLit);
    // The hand sits 13 units from the shoulder along the arm angle; angle 0 puts it directly below
    // the shoulder.
    const double hx = top + 6 * s + std::sin(pose.arm) * 13 * s, hy = shoulder + 2 * s + std::cos(pose.arm) * 13 * s;
    // From behind, the weapon is drawn before the arm so the arm covers it; from the front it is
    // drawn after the hand. The +2.6 rad offset points the weapon up and forward: for a hanging
    // arm, sin(2.6) ≈ 0.52 and cos(2.6) ≈ -0.86.
    if (pose.back)
        drawWeapon(c, look.weapon, hx, hy, pose.arm + 2.6, s);
    limb(c, top + 6 * s, shoulder + 2 * s, hx, hy, 3.5 * s, robeDark);
    c.fillEllipse(hx, hy, 1.8 * s, 1.8 * s, flat(index(Skin, 9)));
    if (!pose.back)
        drawWeapon(c, look.weapon, hx, hy, pose.arm + 2.6, s);
    // The head is drawn after the body and arms so it overlaps the shoulders.
    drawHead(c, top + 1 * s, shoulder - 7 * s, 6.5 * s, look, pose.back);
    if (pose.swoosh)  // the blade's arc in front of the fighter
        for (double t = -1.2; t < 1.4; t += 0.02) {
            const double r = 22 * s;
            c.set(int(x + 6 * s + std::sin(t + 1.2) * r), int(shoulder + 4 * s - std::cos(t + 1.2) * r * 0.9),
                  index(Cyan, 12 + int(t * 2) % 3));
        }
}

// Copying -1 through set clears pixels, so transparency flips along with the colours.
Canvas mirrored(const Canvas& c)
{
    Canvas out(c.width(), c.height());
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            out.set(c.width() - 1 - x, y, c.at(x, y));
    return out;
}

// One map sprite: 32 wide, the figure's feet in the middle of the cell,
// anchored at the cell's front corner.
QByteArray mapSprite(const Look& look, const Pose& pose, bool mirror, double height = 44)
{
    // The canvas is 16 pixels taller than the figure, with the feet 10 pixels above the bottom.
    // Mirroring happens before encoding, so both directions share the anchor (16, height - 1).
    Canvas c(32, int(height) + 16);
    const double feetY = c.height() - 10;
    drawShadow(c, 16, feetY, 9, 3.5);
    drawFigure(c, 15, feetY, height, look, pose);
    return (mirror ? mirrored(c) : c).encode(16, c.height() - 1);
}

const Look kHero{Cloth, 13, RoofBlue, Headwear::Topknot, false, Weapon::Sword};

struct Townsfolk {
    const char* name;
    Look look;
};

// Each entry yields two pictures in sceneCharacters: one facing lower right and one mirrored.
const Townsfolk kTownsfolk[] = {
    {"老者", {Stone, 9, Wood, Headwear::WhiteHair, true, Weapon::None}},
    {"少女", {Purple, 11, Gold, Headwear::Buns, false, Weapon::Fan}},
    {"守卫", {RoofRed, 8, Stone, Headwear::Helmet, false, Weapon::Spear}},
    {"和尚", {Gold, 9, Red, Headwear::Bald, false, Weapon::None}},
    {"商人", {Earth, 9, Gold, Headwear::Hat, true, Weapon::None}},
    {"书生", {Cyan, 10, Cloth, Headwear::Topknot, false, Weapon::Fan}},
};

struct Fighter {
    const char* name;
    Look look;
};

// Entry order fixes fighter numbers: fighter 0 is the hero, and battleFighterCount is the length
// of this array.
const Fighter kFighters[] = {
    {"主角", kHero},
    {"刀客", {Grey, 4, Red, Headwear::Topknot, true, Weapon::Sword}},
    {"枪将", {RoofRed, 8, Gold, Headwear::Helmet, false, Weapon::Spear}},
    {"女侠", {Purple, 10, Cyan, Headwear::Buns, false, Weapon::Sword}},
};

QString directionName(int d)
{
    // d % 2 == 1 means mirrored and d >= 2 means seen from behind, matching how the callers build
    // poses for each name.
    static const char* names[4] = {"右下", "左下", "右上", "左上"};
    return QString::fromUtf8(names[d]);
}

} // namespace

PictureList sceneCharacters()
{
    PictureList out;
    // 4 directions × 3 frames give 12 hero pictures. Frame 0 stands; frames 1 and 2 use opposite
    // strides ±0.8, with the arm at -0.35, 0 and 0.35.
    for (int d = 0; d < 4; ++d)
        for (int f = 0; f < 3; ++f) {
            Pose pose{f == 0 ? 0.0 : f == 1 ? 0.8 : -0.8, (f - 1) * 0.35, d >= 2};
            out.push_back({QStringLiteral("主角行走%1%2").arg(directionName(d)).arg(f + 1),
                           mapSprite(kHero, pose, d % 2 == 1)});
        }
    // Six townsfolk × 2 directions add 12 more, for 24 pictures; this order is the order the
    // picture group stores them in.
    for (const Townsfolk& t : kTownsfolk)
        for (int d = 0; d < 2; ++d)
            out.push_back({QString::fromUtf8(t.name) + directionName(d), mapSprite(t.look, Pose{}, d == 1)});
    return out;
}

PictureList worldCharacters()
{
    PictureList out;
    // 4 directions × 2 frames give 8 pictures, at height 34 instead of 44 to suit the world map.
    for (int d = 0; d < 4; ++d)
        for (int f = 0; f < 2; ++f)
            out.push_back({QStringLiteral("大地图主角%1%2").arg(directionName(d)).arg(f + 1),
                           mapSprite(kHero, Pose{f ? 0.7 : -0.7, 0.2, d >= 2}, d % 2 == 1, 34)});
    return out;
}

int battleFighterCount() { return int(std::size(kFighters)); }

PictureList battleFrames(int fighter)
{
    // Numbers past the roster wrap, so a scaled game's fighter 5 draws like fighter 1.
    const Fighter& f = kFighters[fighter % battleFighterCount()];
    // Fields are given by position: stride, arm, back, lean, swoosh. Only strike and
    // follow-through draw the blade arc.
    const Pose poses[] = {
        {0.3, 1.2, false, 0, false},   // guard
        {0.4, 1.0, false, 1, false},   // guard, breathing
        {0.6, 2.9, false, -2, false},  // wind-up
        {0.9, 1.6, false, 5, true},    // strike
        {1.0, 0.9, false, 7, true},    // follow-through
        {-0.5, 0.3, false, -5, false}, // hit
    };
    static const char* names[] = {"站立", "站立二", "蓄势", "出招", "收招", "受击"};
    PictureList out;
    for (int i = 0; i < 6; ++i) {
        // The 84 × 84 canvas holds a 60-pixel figure with its feet at row 74. The anchor (36, 74)
        // is the centre of the shadow.
        Canvas c(84, 84);
        drawShadow(c, 36, 74, 16, 5);
        drawFigure(c, 34, 74, 60, f.look, poses[i]);
        out.push_back({QString::fromUtf8(f.name) + QString::fromUtf8(names[i]), c.encode(36, 74)});
    }
    return out;
}

} // namespace demopictures
