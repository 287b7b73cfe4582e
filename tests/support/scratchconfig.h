#pragma once
// A game configuration rooted in a fresh temporary folder, for tests of the
// loaders that read the ini and the files it names.

#include "core/model/gameconfig.h"
#include "support/testfiles.h"

#include <QTemporaryDir>

struct ScratchConfig {
    QTemporaryDir dir;
    GameConfig config;
    ScratchConfig()
    {
        config.run.gamepath = dir.path() + QLatin1Char('/');
        config.iniPath = dir.filePath(QStringLiteral("Vastor.ini"));
    }
    /// `name` in the folder, holding exactly `bytes`.
    bool write(const QString& name, const QByteArray& bytes) const { return putFile(dir.filePath(name), bytes); }
};
