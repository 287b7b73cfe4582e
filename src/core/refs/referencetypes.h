#pragma once
// The vocabulary of the reference model: what a stored number points at (a
// target) and where that number is kept (a place). Places are small values;
// their text is made only for the references that are printed.

#include <QString>

/// The kinds of thing a stored number can name.
enum class TargetKind {
    Dialogue,     // a line of the dialogue file
    Name,         // an entry of the speaker name file
    RItem,        // item of R category `category`
    Battle,       // a battle of the battle data
    BattleField,  // a battle field map
    Event,        // an event script
    SceneEvent,   // an entry of a scene's event table (`slot`, `scene`)
    Picture,      // a picture of the map picture set `pictures`
    Portrait,     // a head portrait
};

/// The picture sets map cells draw from.
enum class PictureSet { Scene, World, Battle };

struct RefTarget {
    TargetKind kind = TargetKind::Event;
    int category = -1;  // RItem: the category
    int slot = -1;      // RItem: the R file's save slot (0 = base records); SceneEvent: the slot
    int scene = -1;     // SceneEvent: the scene whose table is meant
    PictureSet pictures = PictureSet::Scene;
};

/// The kinds of place that hold references.
enum class PlaceKind {
    Instruction,      // a parameter of an instruction of an event
    RField,           // a value of an R item with a category reference
    BattleData,       // a value of a battle (a character or its battle field)
    SceneEventField,  // a word of a scene event
    SceneCell,        // a cell of a scene map layer
    WorldCell,        // a cell of a world map layer
    BattleFieldCell,  // a cell of a battle field layer
};

struct RefPlace {
    PlaceKind kind = PlaceKind::Instruction;
    int slot = -1;      // RField, SceneEventField, SceneCell
    int number = -1;    // event, R item, battle, scene or battle field number
    int entry = -1;     // Instruction: its line in the event; SceneEventField: the scene event
    int category = -1;  // RField: the item's category
    int layer = -1;     // cells: the layer
    int x = -1, y = -1; // cells: column and row
    QString label;      // the instruction's caption or the field's label
};

/// One reference: the place, what it names, and the number stored there
/// (for pictures the picture number, the stored value halved).
struct Reference {
    RefPlace place;
    RefTarget target;
    int value = 0;
};
