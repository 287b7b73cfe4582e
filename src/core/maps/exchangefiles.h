#pragma once
// The exchange files of the map editors: one whole scene (".map", no header)
// and module files holding a rectangular block of all layers of one map kind
// (".smd", ".mmd", ".wmd": width, height, then the cells), each module with a
// bitmap preview beside it.

#include "core/maps/maptypes.h"
#include <QImage>
#include <QString>

namespace moduleext {
inline const QString Scene = QStringLiteral(".smd");
inline const QString Main = QStringLiteral(".mmd");
inline const QString War = QStringLiteral(".wmd");
inline const QString SceneMap = QStringLiteral(".map");
}

/// The name with `ext` appended unless it already ends in it (any case).
QString withExtension(const QString& name, const QString& ext);

/// Writes the scene's layers; ".map" is appended when missing. The path
/// written is returned in `written`.
bool writeSceneExchange(const QString& name, const Tmap& scene, QString* written = nullptr, QString* error = nullptr);
/// Fills the scene's layers in its own shape; cells a short file does not reach become 0.
bool readSceneExchange(const QString& path, Tmap& scene, QString* error = nullptr);

/// Largest block side a module may declare: the main map's side.
constexpr int MaxModuleSide = 480;
/// Reads a module into `block` (layers as given); refuses a missing file and
/// a width or height outside 1..MaxModuleSide. Short files leave cells 0.
bool readModuleFile(const QString& path, int layers, Tmap& block, QString* error = nullptr);
/// Writes the block (extension appended when missing) and `preview` as a
/// Windows bitmap named as the module plus ".bmp".
bool writeModuleFile(const QString& name, const QString& ext, const Tmap& block, const QImage& preview,
                     QString* written = nullptr, QString* error = nullptr);
