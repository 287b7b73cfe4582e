#pragma once
// The demo's picture families, each a list of pictures in group order. Every
// picture is drawn procedurally with the demo palette; the numbers in the
// group follow the order of these lists.

#include <QByteArray>
#include <QString>
#include <vector>

namespace demopictures {

struct NamedPicture {
    QString name;  // what the picture shows, for the section tags and tests
    QByteArray bytes;
};
using PictureList = std::vector<NamedPicture>;

PictureList sceneGroundTiles();   // 36 x 18 diamonds
PictureList sceneWallsAndBuildings();
PictureList sceneTrees();
PictureList sceneCharacters();    // the hero walking in four directions, then townsfolk
PictureList worldGroundTiles();
PictureList worldScenery();       // mountains, forests, towns
PictureList worldCharacters();
PictureList itemIcons();
PictureList headPortraits();      // some stored as PNG pictures
/// The picture of headPortraits() that a character's portrait field names:
/// the hero has his own, everyone else shares a face of the same sex.
int portraitFor(int person, bool female);
PictureList battleFrames(int fighter);  // one numbered battle group per fighter
int battleFighterCount();

} // namespace demopictures
