/*
 * Wraps libgsf to write a one-stream OLE2 compound file and to read streams from OLE2 files and
 * zip packages held in memory. Every entry point first calls initGsf, which initialises the
 * library once and sends its log messages to the debug log. GObject references live in GsfRef, so
 * they are released on every return path. Each read checks the size a stream claims against a
 * limit before allocating for it.
 */
#include "core/sheets/gsfcontainers.h"
#include "core/model/errorreason.h"
#include "core/model/logging.h"

// GLib names a struct member `signals`, which Qt defines as a macro.
#pragma push_macro("signals")
#undef signals
#include <gsf/gsf.h>
#pragma pop_macro("signals")
#include <mutex>
#include <vector>

namespace {

// libgsf reports broken containers on standard error as it meets them; the
// reader's own reason says what went wrong, so those reports go to the debug log.
void toDebugLog(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer)
{
    qCDebug(lcRecords).noquote() << domain << message;
}

void initGsf()
{
    // call_once runs the setup a single time, even when several threads reach it at once.
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        for (const char* domain : {"libgsf", "libgsf:msole", "libgsf:zip"})
            g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION), toDebugLog, nullptr);
    });
}

struct Unref {
    void operator()(gpointer p) const
    {
        if (p)
            g_object_unref(p);
    }
};
template <class T>
using GsfRef = std::unique_ptr<T, Unref>;

QString gErrorText(GError* e, const QString& fallback)
{
    // Takes ownership of `e`. The message is copied before the error is freed, and the fallback
    // covers a null error or one without a message.
    const QString text = e && e->message ? QString::fromUtf8(e->message) : fallback;
    if (e)
        g_error_free(e);
    return text;
}

// Reads a whole stream, refusing one that claims more than `maxSize` bytes.
bool readInput(GsfInput* input, qint64 maxSize, QByteArray& out, const QString& what, QString* error)
{
    const gsf_off_t size = gsf_input_size(input);
    // A negative or oversized claim is refused before resize, so a wrong size in the container
    // cannot drive the allocation.
    if (size < 0 || size > maxSize)
        return failWith(error, QStringLiteral("%1 claims %2 bytes, more than the file can hold").arg(what).arg(qint64(size)));
    out.resize(qsizetype(size));
    if (size > 0 && !gsf_input_read(input, size_t(size), reinterpret_cast<guint8*>(out.data())))
        return failWith(error, QStringLiteral("%1 cannot be read").arg(what));
    return true;
}

GsfInput* memoryInput(const QByteArray& bytes)
{
    // FALSE means the input does not take the buffer over, so `bytes` must stay alive as long as
    // the input does.
    return gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.constData()), gsf_off_t(bytes.size()), FALSE);
}

} // namespace

bool writeOle2File(const QString& streamName, const QByteArray& stream, QByteArray& file, QString* error)
{
    initGsf();
    GsfRef<GsfOutput> sink(gsf_output_memory_new());
    GsfRef<GsfOutfile> ole(gsf_outfile_msole_new(sink.get()));
    if (!ole)
        return failWith(error, QStringLiteral("cannot create a compound file"));
    GsfRef<GsfOutput> child(gsf_outfile_new_child(ole.get(), streamName.toUtf8().constData(), FALSE));
    // The child is closed even when the write failed, and before the compound file is closed. `ok`
    // collects the result of every step.
    bool ok = child && gsf_output_write(child.get(), size_t(stream.size()), reinterpret_cast<const guint8*>(stream.constData()));
    ok = child && gsf_output_close(child.get()) && ok;
    ok = gsf_output_close(GSF_OUTPUT(ole.get())) && ok;
    if (!ok)
        return failWith(error, QStringLiteral("cannot write the compound file's stream %1").arg(streamName));
    const gsf_off_t size = gsf_output_size(sink.get());
    // The sink's bytes are copied into `file`. The sink object itself is released when `sink`
    // leaves scope.
    file = QByteArray(reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()))), qsizetype(size));
    return true;  // closing the compound file closed its sink
}

bool readOle2Stream(const QByteArray& file, const QStringList& streamNames, QByteArray& stream, QString* error)
{
    initGsf();
    GsfRef<GsfInput> input(memoryInput(file));
    GError* e = nullptr;
    GsfRef<GsfInfile> ole(gsf_infile_msole_new(input.get(), &e));
    if (!ole)
        return failWith(error, QStringLiteral("not a compound file: %1").arg(gErrorText(e, QStringLiteral("unknown error"))));
    for (const QString& name : streamNames) {
        GsfRef<GsfInput> child(gsf_infile_child_by_name(ole.get(), name.toUtf8().constData()));
        // Names are tried in order and the first one present is read. The read is bounded by the
        // file's own size, since a stream cannot be larger than the file holding it.
        if (child)
            return readInput(child.get(), file.size(), stream, QStringLiteral("stream %1").arg(name), error);
    }
    return failWith(error, QStringLiteral("the compound file has no stream %1").arg(streamNames.join(QStringLiteral(" or "))));
}

struct ZipPackage::State {
    // Declared before `zip`, so it is destroyed after the zip infile that reads from it.
    GsfRef<GsfInput> input;
    GsfRef<GsfInfile> zip;
};

ZipPackage::ZipPackage() : m_state(std::make_unique<State>()) {}
ZipPackage::~ZipPackage() = default;

bool ZipPackage::open(const QByteArray& bytes, QString* error)
{
    initGsf();
    m_state->input.reset(memoryInput(bytes));
    GError* e = nullptr;
    // A failed open leaves `zip` null; contains and read then find nothing.
    m_state->zip.reset(gsf_infile_zip_new(m_state->input.get(), &e));
    if (!m_state->zip)
        return failWith(error, QStringLiteral("not a zip package: %1").arg(gErrorText(e, QStringLiteral("unknown error"))));
    return true;
}

namespace {

// Walks the folders of a member path, keeping every folder on the way open in
// `chain`; the member is chain.back(). False when a piece is missing.
bool member(GsfInfile* zip, const QString& path, std::vector<GsfRef<GsfInput>>& chain)
{
    // SkipEmptyParts makes "/xl//workbook.xml" the same as "xl/workbook.xml". An empty path finds
    // nothing.
    const QStringList pieces = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!zip || pieces.isEmpty())
        return false;
    GsfInfile* folder = zip;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (!folder)
            return false;
        // Each child reference is kept in `chain`, so every folder on the way stays open while its
        // children are looked up and read.
        chain.emplace_back(gsf_infile_child_by_name(folder, pieces[i].toUtf8().constData()));
        GsfInput* next = chain.back().get();
        if (!next)
            return false;
        // A member that is not a folder sets `folder` to null. If pieces remain, the next turn
        // returns false.
        folder = GSF_IS_INFILE(next) ? GSF_INFILE(next) : nullptr;
    }
    return true;
}

} // namespace

bool ZipPackage::contains(const QString& path) const
{
    std::vector<GsfRef<GsfInput>> chain;
    return member(m_state->zip.get(), path, chain);
}

bool ZipPackage::read(const QString& path, qint64 maxSize, QByteArray& out, QString* error) const
{
    std::vector<GsfRef<GsfInput>> chain;
    if (!member(m_state->zip.get(), path, chain))
        return failWith(error, QStringLiteral("the package has no part %1").arg(path));
    return readInput(chain.back().get(), maxSize, out, QStringLiteral("part %1").arg(path), error);
}
