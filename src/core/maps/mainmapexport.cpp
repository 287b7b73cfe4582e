#include "core/maps/mainmapexport.h"
#include "core/maps/bmpwriter.h"
#include "core/maps/isogeometry.h"
#include "core/maps/mapshapes.h"
#include "core/maps/packpalettedraw.h"
#include "core/maps/shrinksampling.h"
#include "core/model/errorreason.h"
#include "core/pictures/palettematch.h"

#include <cmath>
#include <functional>
#include <optional>

namespace {

// Share of the whole export each step takes, for the progress bar. A scaled
// export is drawn at its scale, so scaling itself takes no time; its memo
// line stays where it always was.
enum Step { GroundStep, SurfaceStep, BuildingStep, ScaleStep, NamesStep, SaveStep, StepCount };
constexpr int kWeights[StepCount] = {30, 25, 20, 0, 2, 13};

QString line(const char* text) { return QString::fromUtf8(text); }

class ExportRun {
public:
    ExportRun(const MainMapExportJob& job, JobControl& control) : m_job(job), m_control(control)
    {
        const MainMapExportSettings& s = job.settings;
        const bool active[StepCount] = {s.ground, s.surface, s.buildings, s.scale != 100, s.drawsNames(), true};
        for (int i = 0; i < StepCount; ++i)
            m_total += active[i] ? kWeights[i] : 0;
    }

    bool run(QString* error);

private:
    void memo(const char* text) const { m_control.note(line(text)); }
    bool stopped() const { return m_control.stopRequested(); }
    /// Reports `done` of `total` within the current step; false when stopped.
    bool advance(qint64 done, qint64 total);
    /// Runs one step when it is wanted; false when it failed or was stopped.
    bool step(Step which, bool wanted, const std::function<bool()>& work);

    bool createBitmap(QString* error);
    bool drawCells(int layer, const char* memoText);
    bool drawBuildings();
    bool noteScale();
    bool drawNames();
    bool save(QString* error);
    void drawPicture(int picture, QPoint anchor);
    int cell(int layer, int column, int row) const
    {
        return m_job.map->maplayer[size_t(layer)].pic[size_t(row)][size_t(column)];
    }

    const MainMapExportJob& m_job;
    JobControl& m_control;
    IndexedBitmap m_bitmap;  // the picture at its scale
    QSize m_full;            // the whole picture's size, where pictures and names are placed
    std::optional<ShrinkSampling> m_sampling;  // below 100 %
    std::optional<PackPaletteDrawer> m_pack;
    Step m_step = GroundStep;
    int m_done = 0;   // weight of the finished steps
    int m_total = 0;  // weight of the steps this export takes
    int m_shown = -1; // last percentage reported
};

bool ExportRun::advance(qint64 done, qint64 total)
{
    const int percent = int((m_done * 100 + kWeights[m_step] * 100 * done / std::max<qint64>(1, total)) / std::max(1, m_total));
    if (percent != m_shown) {
        m_shown = percent;
        m_control.progress(percent, 100);
    }
    return !stopped();
}

bool ExportRun::createBitmap(QString* error)
{
    memo("正在创建bmp...");
    m_full = exportPictureSize(*m_job.map);
    const QSize size = scaledPictureSize(m_full, m_job.settings.scale);
    if (size != m_full)
        m_sampling.emplace(m_full, size);
    if (!m_bitmap.allocate(size.width(), size.height(), error))
        return false;
    memo("正在创建256调色板...");
    m_bitmap.fill(uint8_t(matchPaletteColor(qRgb(0, 0, 0), m_job.palette, 256)));
    if (m_job.pictures->packMode())
        m_pack.emplace(m_job.pictures->imz().imzFile, m_job.palette);
    return !stopped();
}

// Below 100 % a picture is placed in the whole picture and only the pixels
// the nearest-pixel shrink keeps are drawn, each over what the whole picture
// would hold there: the same bytes as drawing it all and shrinking after.
void ExportRun::drawPicture(int picture, QPoint anchor)
{
    if (m_sampling) {
        const RLE8SampledSurface8 target = m_sampling->surface(m_bitmap);
        if (m_pack)
            m_pack->draw(target, picture, anchor.x(), anchor.y());
        else
            m_job.pictures->draw(target, picture, anchor.x(), anchor.y());
    } else if (m_pack) {
        m_pack->draw(m_bitmap.surface(), picture, anchor.x(), anchor.y());
    } else {
        m_job.pictures->draw(m_bitmap.surface(), picture, anchor.x(), anchor.y());
    }
}

// Shell by shell: for each i, the cells of row i from column i on and of
// column i from row i on, in turn; the corner cell (i, i) once. Ground
// picture 0 is drawn, surface picture 0 is not.
bool ExportRun::drawCells(int layer, const char* memoText)
{
    memo(memoText);
    const bool zeroDrawn = layer == mapshape::MainGround;
    const Tmap& map = *m_job.map;
    const int side = std::max(map.x, map.y);
    auto visit = [&](int column, int row) {
        if (!insideMap(map, column, row))
            return;
        const int picture = pictureOf(cell(layer, column, row));
        if (picture > 0 || (zeroDrawn && picture == 0))
            drawPicture(picture, exportAnchor(m_full, column, row));
    };
    for (int i = 0; i < side; ++i) {
        for (int j = i; j < side; ++j) {
            visit(j, i);
            if (j != i)
                visit(i, j);
        }
        if (!advance(i + 1, side))
            return false;
    }
    return true;
}

bool ExportRun::drawBuildings()
{
    memo("正在计算需要绘制的建筑顺序...");
    const std::vector<SortedBuilding> order = exportBuildingOrder(*m_job.map, *m_job.pictures);
    if (stopped())
        return false;
    memo("正在绘制建筑...");
    for (size_t i = 0; i < order.size(); ++i) {
        drawPicture(order[i].picture, exportAnchor(m_full, order[i].a, order[i].b));
        if (i % 1024 == 1023 && !advance(qint64(i) + 1, qint64(order.size())))
            return false;
    }
    return advance(1, 1);
}

bool ExportRun::noteScale()
{
    memo("正在缩放...");
    return !stopped();
}

bool ExportRun::drawNames()
{
    memo("正在添加场景名称...");
    const MainMapExportSettings& s = m_job.settings;
    const int lift = int(std::nearbyint(1.2 * labelPointSize(s.font)));  // halves go to even
    const uint8_t index = uint8_t(matchPaletteColor(s.colour, m_job.palette, 256));
    for (const SceneLabel& label : m_job.labels) {
        const QPoint a = exportAnchor(m_full, label.column, label.row);
        const QPoint topLeft(int(qint64(a.x()) * s.scale / 100) - lift, int(qint64(a.y()) * s.scale / 100) - lift);
        drawLabel(m_bitmap, label.name, s.font, index, topLeft);
    }
    return !stopped();
}

bool ExportRun::save(QString* error)
{
    memo("正在保存bmp文件...");
    return writeIndexedBmp(m_job.path, m_bitmap, m_job.palette,
                           [this](int done, int total) { return advance(done, total); }, error);
}

bool ExportRun::step(Step which, bool wanted, const std::function<bool()>& work)
{
    m_step = which;
    if (!wanted)
        return true;
    const bool ok = work();
    m_done += kWeights[which];
    return ok;
}

bool ExportRun::run(QString* error)
{
    const MainMapExportSettings& s = m_job.settings;
    const bool finished = createBitmap(error)
        && step(GroundStep, s.ground, [this] { return drawCells(mapshape::MainGround, "正在绘制地面层..."); })
        && step(SurfaceStep, s.surface, [this] { return drawCells(mapshape::MainSurface, "正在绘制表面层..."); })
        && step(BuildingStep, s.buildings, [this] { return drawBuildings(); })
        && step(ScaleStep, s.scale != 100, [this] { return noteScale(); })
        && step(NamesStep, s.drawsNames(), [this] { return drawNames(); })
        && step(SaveStep, true, [this, error] { return save(error); });
    if (!finished && stopped())
        return failWith(error, QStringLiteral("the export was stopped"));
    return finished;
}

bool runGuarded(const MainMapExportJob& job, JobControl& control, QString& reason)
{
    try {
        return ExportRun(job, control).run(&reason);
    } catch (const std::bad_alloc&) {
        return failWith(&reason, QStringLiteral("not enough memory"));
    }
}

} // namespace

int exportScale(int percent)
{
    if (percent > 100)
        return 100;
    return percent < 1 ? 50 : percent;
}

int exportScaleFromText(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return exportScale(ok ? value : 0);
}

QSize exportPictureSize(const Tmap& map)
{
    const int side = std::max(map.x, map.y);
    return QSize(36 * side + 80, 18 * side + 60);
}

QSize scaledPictureSize(QSize full, int scale)
{
    // At least one pixel each way, which only maps of a few cells need.
    return QSize(std::max(1, int(qint64(full.width()) * scale / 100)), std::max(1, int(qint64(full.height()) * scale / 100)));
}

QPoint exportAnchor(QSize full, int column, int row)
{
    return iso::cellAnchor(full.width() / 2 + 18, 30, column, row);
}

std::vector<SortedBuilding> exportBuildingOrder(const Tmap& map, const MapPictures& pictures)
{
    std::vector<SortedBuilding> list;
    for (int r = 0; r < map.y; ++r)
        for (int c = 0; c < map.x; ++c)
            if (const int picture = pictureOf(map.maplayer[mapshape::MainBuilding].pic[size_t(r)][size_t(c)]); picture > 0)
                list.push_back(makeSortedBuilding(c, r, picture, pictures.size(picture)));
    sortBuildings(list);
    return list;
}

bool exportMainMap(const MainMapExportJob& job, JobControl& control, QString* error)
{
    QString reason;
    bool ok = false;
    if (!job.map || !job.pictures || !hasWholeLayers(*job.map, mapshape::MainBuilding + 1))
        reason = QStringLiteral("the main map has not got its ground, surface and building layers");
    else if (!job.settings.anyLayer())
        reason = QStringLiteral("no layer was chosen");
    else if (job.settings.scale < 1 || job.settings.scale > 100)
        reason = QStringLiteral("the scale %1 is not between 1 and 100").arg(job.settings.scale);
    else
        ok = runGuarded(job, control, reason);
    control.note(ok ? line("导出完成！") : line("导出错误，终止！"));
    return ok || failWith(error, reason);
}

QString packModeWarningLine()
{
    return line("因为是PNG模式，绘制速度相当慢，在绘制地面层时会卡住很长时间!");
}

QString packModeQuestion()
{
    return line("因为是PNG模式，绘制速度相当慢，在绘制地面层时会卡住很长时间。确实要导出地图吗？");
}

QString packModeQuestionCaption()
{
    return line("导出Excel");
}

QString noLayerMessage()
{
    return line("未选择任何需要绘制的图层!");
}
