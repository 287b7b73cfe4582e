/*
 * Reads and writes dialogue and name file pairs. The index file holds little-endian int32 running
 * end offsets, and the data file holds the strings back to back. readTalkFile turns each offset
 * difference into a length and slices the data in order, undoing the byte inversion when
 * talkinvert is 0. addTalkFiles does the reverse, recomputing the offsets from each string's size.
 * The remaining helpers map numbers to entries, and decode, list, create and re-star dialogue text
 * using talkcode.
 */
#include "core/events/talkfile.h"
#include "core/events/eventfile.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/model/textcodec.h"

#include <QtEndian>

void invertTalkBytes(QByteArray& bytes)
{
    char* p = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar inverted = uchar(~uchar(p[i]));
        // Only a 0x00 byte inverts to 0xFF, so a zero byte stays zero. For example, 0x41 becomes
        // 0xBE, and inverting again gives 0x41 back.
        p[i] = char(inverted == 0xFF ? 0x00 : inverted);
    }
}

bool readTalkFile(const QString& idxPath, const QString& grpPath, int talkinvert, TalkList& list, QString* error)
{
    QByteArray idx, grp;
    if (!readPairBytes(idxPath, grpPath, idx, grp, error))
        return false;
    // Bytes past the last whole four-byte word are ignored.
    const qsizetype count = idx.size() / 4;
    list.clear();
    list.reserve(size_t(count));
    qint64 previous = 0, position = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qint64 end = qFromLittleEndian<int32_t>(idx.constData() + 4 * i);
        // For example, offsets 10, 25, 25 give lengths 10, 15 and 0. An offset smaller than the
        // one before it gives an empty string, and the next length is measured from that smaller
        // end.
        const qint64 length = end - previous;
        previous = end;
        TTalkStr s;
        if (length > 0) {
            // Strings are read one after the other, not by position.
            if (position + length > grp.size())
                return failWith(error, QStringLiteral("%1: string %2 needs %3 bytes, %4 remain")
                                           .arg(grpPath).arg(i).arg(length).arg(grp.size() - position));
            // Slices are taken in sequence from `position`, not at the stored offsets.
            s.str = grp.mid(position, length);
            position += length;
            if (talkBytesInverted(talkinvert))
                invertTalkBytes(s.str);
        }
        list.push_back(std::move(s));
    }
    return true;
}

void addTalkFiles(FileBatch& batch, const QString& idxPath, const QString& grpPath, const TalkList& list,
                  int talkinvert)
{
    QByteArray idx, grp;
    int32_t running = 0;
    for (const TTalkStr& s : list) {
        // Works on a copy, so the list keeps its plain bytes.
        QByteArray bytes = s.str;
        if (talkBytesInverted(talkinvert))
            invertTalkBytes(bytes);
        // The running end is the total size of all strings up to and including this one.
        running += int32_t(bytes.size());
        char word[4];
        qToLittleEndian<int32_t>(running, word);
        idx.append(word, 4);
        grp.append(bytes);
    }
    batch.add(grpPath, grp);
    batch.add(idxPath, idx);
}

bool writeTalkFile(const QString& idxPath, const QString& grpPath, const TalkList& list, int talkinvert,
                   QString* error)
{
    FileBatch batch;
    addTalkFiles(batch, idxPath, grpPath, list, talkinvert);
    return batch.commit(error);
}

const TTalkStr* dialogueAt(const TalkList& list, int n)
{
    // For example, n = -1 becomes 65535, which is past the end of any list shorter than that.
    const int index = uint16_t(n);  // instructions hold dialogue numbers as unsigned words
    return index < int(list.size()) ? &list[size_t(index)] : nullptr;
}

const TTalkStr* speakerAt(const TalkList& names, int n)
{
    // Speaker numbers are not wrapped, so a negative n finds nothing.
    return n >= 0 && n < int(names.size()) ? &names[size_t(n)] : nullptr;
}

QString talkText(const TalkList& list, int n, int talkcode, bool* ok)
{
    const TTalkStr* s = dialogueAt(list, n);
    if (ok)
        *ok = s != nullptr;
    return s ? decodeTalkText(*s, talkcode) : QString();
}

QString speakerName(const TalkList& names, int n, int talkcode, bool* ok)
{
    const TTalkStr* s = speakerAt(names, n);
    if (ok)
        *ok = s != nullptr;
    if (!s)
        return QString();
    QString name = decodeTalkText(*s, talkcode);
    const qsizetype zero = name.indexOf(QChar(0));
    // Only the part before the first zero character is kept.
    return zero >= 0 ? name.left(zero) : name;
}

QString talkListLine(int n, const QString& text)
{
    return QString::number(n) + QLatin1Char(':') + text;
}

QStringList talkListLines(const TalkList& list, int talkcode)
{
    QStringList lines;
    lines.reserve(qsizetype(list.size()));
    for (size_t i = 0; i < list.size(); ++i)
        lines << talkListLine(int(i), decodeTalkText(list[i], talkcode));
    return lines;
}

QString newDialogueText()
{
    return QStringLiteral("請輸入對話內容，若為原版對話，每隔12個漢字加一個星號*");
}

TTalkStr makeTalk(const QString& text, int talkcode)
{
    TTalkStr s;
    encodeTalkText(s, text, talkcode);
    return s;
}

QString rearrangeStars(const QString& text, int k)
{
    QString s = text;
    s.remove(QLatin1Char('*'));
    // With k at zero or below, the stars are only removed.
    if (k <= 0)
        return s;
    QString out;
    out.reserve(s.size() + s.size() / k);
    for (qsizetype i = 0; i < s.size(); ++i) {
        out += s[i];
        // For example, "abcde" with k = 2 gives "ab*cd*e". "abcd" gives "ab*cd*", with a trailing
        // star.
        if ((i + 1) % k == 0)
            out += QLatin1Char('*');
    }
    return out;
}
