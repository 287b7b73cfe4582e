#pragma once
// Helpers of the editors' scale benchmark: the games at each scale (made
// once per process, or kept in $VASTOR_BENCH_GAMES between runs), a watch
// on the game folder that says which files a step opened and wrote, the
// baselines those files give, and the table the run prints at its end.

#include "core/demo/demogame.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace scalebench {

/// A game folder of the demo made `scale` times over.
struct ScaleGame {
    QString dir;  // ends in '/'
    qint64 bytes = 0;  // every file of the folder
    QString iniPath() const { return dir + QStringLiteral("Vastor.ini"); }
};

inline qint64 folderBytes(const QString& dir)
{
    qint64 total = 0;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += QFileInfo(it.next()).size();
    return total;
}

/// The game of a scale: under $VASTOR_BENCH_GAMES/scale<N> when that is set
/// (made there the first time, reused after), else in a temporary folder.
/// Empty `dir` when it could not be made.
inline const ScaleGame& scaleGame(int scale)
{
    static std::map<int, ScaleGame> games;
    static std::vector<std::unique_ptr<QTemporaryDir>> temporary;
    auto found = games.find(scale);
    if (found != games.end())
        return found->second;
    QString dir;
    const QString kept = qEnvironmentVariable("VASTOR_BENCH_GAMES");
    if (!kept.isEmpty()) {
        dir = QDir(kept).absoluteFilePath(QStringLiteral("scale%1").arg(scale));
    } else {
        temporary.push_back(std::make_unique<QTemporaryDir>());
        dir = temporary.back()->path();
    }
    ScaleGame& game = games[scale];
    DemoOptions options;
    options.scale = scale;
    QString error;
    if (!QFileInfo::exists(dir + QStringLiteral("/Vastor.ini")) && !writeDemoGame(dir, options, &error)) {
        std::fprintf(stderr, "making the scale %d game in %s: %s\n", scale, qPrintable(dir), qPrintable(error));
        return game;
    }
    game.dir = dir + '/';
    game.bytes = folderBytes(game.dir);
    return game;
}

/// Which files below a folder were opened and which were written (closed
/// after writing, or renamed into place) since the last clear. Reads and
/// renames are seen through inotify, so the step runs unchanged.
class FileAccessWatch {
public:
    explicit FileAccessWatch(const QString& root)
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd < 0)
            return;
        watch(root);
        QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            watch(it.next());
    }
    ~FileAccessWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileAccessWatch(const FileAccessWatch&) = delete;
    FileAccessWatch& operator=(const FileAccessWatch&) = delete;

    bool usable() const { return m_fd >= 0; }
    void clear()
    {
        drain();
        m_opened.clear();
        m_written.clear();
    }
    /// Files that exist now and were opened, written ones included.
    QStringList opened()
    {
        drain();
        return existing(m_opened);
    }
    /// Files that exist now and were written or renamed into place.
    QStringList written()
    {
        drain();
        return existing(m_written);
    }

private:
    void watch(const QString& dir)
    {
        const int wd = inotify_add_watch(m_fd, QFile::encodeName(dir).constData(), IN_OPEN | IN_CLOSE_WRITE | IN_MOVED_TO);
        if (wd >= 0)
            m_dirs[wd] = QDir(dir).absolutePath() + '/';
    }
    void drain()
    {
        if (m_fd < 0)
            return;
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0)
                return;
            for (ssize_t at = 0; at < got;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + e->len);
                if (e->len == 0 || (e->mask & IN_ISDIR))
                    continue;
                const QString path = m_dirs[e->wd] + QFile::decodeName(e->name);
                if (e->mask & IN_OPEN)
                    m_opened.insert(path);
                if (e->mask & (IN_CLOSE_WRITE | IN_MOVED_TO))
                    m_written.insert(path);
            }
        }
    }
    static QStringList existing(const std::set<QString>& paths)
    {
        QStringList out;
        for (const QString& p : paths)
            if (QFileInfo(p).isFile())
                out << p;
        return out;
    }

    int m_fd = -1;
    std::map<int, QString> m_dirs;
    std::set<QString> m_opened, m_written;
};

inline qint64 fileBytes(const QStringList& paths)
{
    qint64 total = 0;
    for (const QString& p : paths)
        total += QFileInfo(p).size();
    return total;
}

/// The floor of a reading step: every byte of the files, read whole.
inline qint64 readFilesWhole(const QStringList& paths)
{
    qint64 total = 0;
    for (const QString& p : paths) {
        QFile f(p);
        if (f.open(QIODevice::ReadOnly))
            total += f.readAll().size();
    }
    return total;
}

/// The floor of a save: the same number of bytes written to one file of the
/// folder with plain writes (no temporary file, no rename, no sync).
inline bool writePlain(const QString& path, qint64 bytes, bool sync = false)
{
    static const QByteArray chunk(1 << 20, '\x5A');
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (qint64 left = bytes; left > 0; left -= chunk.size())
        f.write(chunk.constData(), std::min<qint64>(left, chunk.size()));
    f.flush();
    if (sync)
        ::fsync(f.handle());
    return true;
}

/// Resident memory of this process from /proc, in kilobytes.
inline double residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6));
    return 0;
}

/// One row of the table: a step at one scale, its floor and its budget
/// (the largest ratio allowed at scale 20; 0 when none is set).
struct Row {
    double seconds = 0, baseSeconds = 0, budget = 0, dataBytes = 0;
    bool megabytes = false;  // seconds and baseSeconds hold bytes (the memory row)
    double ratio() const { return baseSeconds > 0 ? seconds / baseSeconds : 0; }
};

/// step -> scale -> row, filled as the benchmarks run (a later repetition wins).
inline std::map<std::string, std::map<int, Row>>& table()
{
    static std::map<std::string, std::map<int, Row>> rows;
    return rows;
}

inline QString formatSeconds(double s, bool megabytes = false)
{
    if (megabytes)
        return s > 0 ? QStringLiteral("%1 MB").arg(s / 1e6, 0, 'f', 1) : QStringLiteral("—");
    if (s <= 0)
        return QStringLiteral("—");
    if (s < 1e-3)
        return QStringLiteral("%1 µs").arg(s * 1e6, 0, 'f', 1);
    if (s < 1)
        return QStringLiteral("%1 ms").arg(s * 1e3, 0, 'f', 2);
    return QStringLiteral("%1 s").arg(s, 0, 'f', 2);
}

/// What the step added from scale 1 to 20 over what its floor added: the
/// ratio of the part that grows with the data, without the fixed cost of
/// building a window.
inline QString marginal(const Row& r1, const Row& r20)
{
    const double step = r20.seconds - r1.seconds, base = r20.baseSeconds - r1.baseSeconds;
    // Where the data does not grow, the difference is noise.
    if (r1.seconds <= 0 || r20.seconds <= 0 || base <= 0 || r20.dataBytes < 2 * r1.dataBytes)
        return QStringLiteral("—");
    return QStringLiteral("%1").arg(step / base, 0, 'f', 2);
}

/// The table in Markdown: scale 1, scale 20, the floor at 20, the ratio, the
/// budget, and how the time grew against the data the step touched.
inline QString markdownTable()
{
    QString out;
    QTextStream t(&out);
    t << "| step | scale 1 | scale 20 | baseline at 20 | ratio at 20 | budget | held | time growth 1→20 | data growth 1→20 | ratio of the growth |\n"
      << "|---|---|---|---|---|---|---|---|---|---|\n";
    for (const auto& [step, scales] : table()) {
        const auto one = scales.find(1), twenty = scales.find(20);
        const Row r1 = one != scales.end() ? one->second : Row{};
        const Row r20 = twenty != scales.end() ? twenty->second : Row{};
        const bool hasBudget = r20.budget > 0 && r20.baseSeconds > 0;
        const QString held = hasBudget ? (r20.ratio() <= r20.budget ? QStringLiteral("yes") : QStringLiteral("**no**"))
                                       : QStringLiteral("—");
        auto growth = [](double a, double b) {
            return a > 0 && b > 0 ? QStringLiteral("%1×").arg(b / a, 0, 'f', 1) : QStringLiteral("—");
        };
        t << "| " << QString::fromStdString(step) << " | " << formatSeconds(r1.seconds, r1.megabytes) << " | "
          << formatSeconds(r20.seconds, r20.megabytes) << " | " << formatSeconds(r20.baseSeconds, r20.megabytes) << " | "
          << (r20.baseSeconds > 0 ? QStringLiteral("%1").arg(r20.ratio(), 0, 'f', 2) : QStringLiteral("—")) << " | "
          << (r20.budget > 0 ? QStringLiteral("≤ %1").arg(r20.budget) : QStringLiteral("—")) << " | " << held << " | "
          << growth(r1.seconds, r20.seconds) << " | " << growth(r1.dataBytes, r20.dataBytes) << " | "
          << marginal(r1, r20) << " |\n";
    }
    return out;
}

} // namespace scalebench
