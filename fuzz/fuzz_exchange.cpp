// The map editors' exchange files: a whole scene of a shape and layer count
// chosen by the input, and module files of each kind.
#include "core/maps/exchangefiles.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto parts = splitInput(data, size, 2);
    InputNumbers shape(parts[0]);
    const QString path = scratchFile(QStringLiteral("fuzz.map"), parts[1]);
    Tmap scene;
    scene.maplayer.resize(size_t(1 + shape.byte() % 6));
    scene.x = shape.byte() % 80;
    scene.y = shape.byte() % 80;
    for (Tmaplayer& layer : scene.maplayer)
        layer.pic.assign(size_t(scene.y), std::vector<int16_t>(size_t(scene.x), 0));
    readSceneExchange(path, scene);
    Tmap block;
    if (readModuleFile(path, 1 + shape.byte() % 6, block))
        writeModuleFile(scratchDir() + QStringLiteral("again"), moduleext::Scene, block, QImage());
    return 0;
}
