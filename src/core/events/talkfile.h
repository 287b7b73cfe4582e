#pragma once
// Dialogue and speaker-name file pairs: int32 end offsets plus the strings
// back to back, optionally stored byte-inverted (`talkinvert` 0).

#include "core/model/textcodec.h"
#include <QString>
#include <QStringList>
#include <vector>

class FileBatch;

using TalkList = std::vector<TTalkStr>;

/// invertTalkBytes: b -> NOT b, and a result of 0xFF becomes 0x00 (so 0x00
/// stays 0x00). Applied on reading and on writing when `talkinvert` is 0.
void invertTalkBytes(QByteArray& bytes);
inline bool talkBytesInverted(int talkinvert) { return talkinvert == 0; }

/// Reads a pair in dialogue format (dialogues or names). Strings are taken one
/// after the other from the start of the data file; a length of 0 or less is
/// an empty string. A missing or unreadable file, or a data file shorter than
/// the offsets claim, fails the read with a reason; `list` then keeps the
/// strings read before the failure (the names are used as far as they were read).
bool readTalkFile(const QString& idxPath, const QString& grpPath, int talkinvert, TalkList& list,
                  QString* error = nullptr);

/// Adds the pair (running end offsets, inversion applied to a copy) to a
/// save, the data file before the offset file.
void addTalkFiles(FileBatch& batch, const QString& idxPath, const QString& grpPath, const TalkList& list,
                  int talkinvert);
/// `savetalk`: writes the pair as one batch; false + reason when it cannot be written.
bool writeTalkFile(const QString& idxPath, const QString& grpPath, const TalkList& list, int talkinvert,
                   QString* error = nullptr);

/// The stored string of dialogue n (n taken as an unsigned 16-bit value) and
/// of speaker n; nullptr when the list has no such entry.
const TTalkStr* dialogueAt(const TalkList& list, int n);
const TTalkStr* speakerAt(const TalkList& names, int n);

/// Dialogue text T(n): n taken as an unsigned 16-bit value; a number outside
/// the list gives nothing (nullopt-like: `ok` false, empty text).
QString talkText(const TalkList& list, int n, int talkcode, bool* ok = nullptr);
/// Speaker name S(n): the decoded name cut at the first zero character.
QString speakerName(const TalkList& names, int n, int talkcode, bool* ok = nullptr);

/// One line of the dialogue list: number, ":", text ("12:text").
QString talkListLine(int n, const QString& text);
/// Every line of the dialogue (or name) list.
QStringList talkListLines(const TalkList& list, int talkcode);

/// The text a new dialogue starts with.
QString newDialogueText();
/// A new dialogue string holding `text`, encoded by `talkcode`.
TTalkStr makeTalk(const QString& text, int talkcode);

/// Star rearrangement: removes every '*', then (k > 0) inserts one after every
/// k-th character. "重排星号".
QString rearrangeStars(const QString& text, int k);
