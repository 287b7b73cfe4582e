#pragma once
// The picture set of one map editor in its current picture mode: an RLE8
// picture group, or a PNG pack / PNG folder decoded once into a TImzFile.
// Draws one picture anchored on a cell into the editor's views.

#include "core/model/gameconfig.h"
#include "core/pictures/palettetable.h"
#include "core/maps/maptypes.h"
#include "core/pictures/picturetypes.h"
#include "core/pictures/imzfile.h"
#include "core/pictures/rle8.h"

#include <QSize>
#include <vector>

/// The configured sources of one map kind and the ini key of its mode.
struct MapPictureKeys {
    QString idx, grp, imz, pngFolder, modeKey;
    static MapPictureKeys scene(const GameConfig& config);
    static MapPictureKeys mainMap(const GameConfig& config);
    static MapPictureKeys war(const GameConfig& config);
};

class MapPictures {
public:
    explicit MapPictures(const QString& iniPath = QString()) : m_imz(iniPath) {}

    TMapEditMode mode() const { return m_mode; }
    bool packMode() const { return m_mode != TMapEditMode::RLEMode; }

    /// Loads the set of `mode` from the configured files (relative to the
    /// game folder). On failure the previous set and mode stay, and `error`
    /// gets the reason.
    bool load(TMapEditMode mode, const GameConfig& config, const MapPictureKeys& keys, QString* error = nullptr);
    /// Reads an idx/grp pair by the map views' rule: count = idx size div 4,
    /// picture i from end offset i - 1 to end offset i, a negative length empty.
    bool loadRle(const QString& idxPath, const QString& grpPath, QString* error = nullptr);
    /// Installs pictures directly (tests, synthetic sets).
    void setRle(std::vector<Tgrppic> pictures);
    void setPack(TImzFile imz);

    int count() const;
    /// Size of the picture as the main map's building sort measures it.
    QSize size(int picture) const;
    /// RLE pictures drawable on a map: inside the set and at least 8 bytes.
    const Tgrppic* rlePicture(int picture) const;

    /// Anchored draws; pictures outside the set draw nothing.
    void draw(const RLE8Surface8& target, int picture, int x, int y) const;
    void draw(const RLE8SampledSurface8& target, int picture, int x, int y) const;
    void draw(TScenePNGbuf& target, int picture, int x, int y) const;
    /// Anchored onto an image of the editor's mode (8-bit index or RGB32).
    void drawOnImage(QImage& target, int picture, int x, int y) const;
    /// Top-left at (x, y), offsets ignored (cell picture panels).
    void drawUnanchored(QImage& target, int picture, int x, int y) const;

    const TImzFile& imz() const { return m_imz; }
    /// The palette RLE pictures are drawn with on 32-bit images.
    void setPalette(const PaletteTable& palette) { m_palette = palette; }

private:
    bool loadPack(TMapEditMode mode, const QString& source, QString* error);

    TMapEditMode m_mode = TMapEditMode::RLEMode;
    std::vector<Tgrppic> m_rle;
    TImzFile m_imz;
    PaletteTable m_palette;
};

/// Whether the views can take their palette from the game: the palette file
/// is named and can be read (false + reason otherwise).
bool gamePaletteReadable(const GameConfig& config, QString* error = nullptr);

/// The numeric value a mode key stores.
inline int modeValue(TMapEditMode m) { return int(m); }
TMapEditMode modeFromValue(int value);
