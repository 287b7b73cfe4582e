/*
 * Hands each progress report and log line to the function given at construction; when none was
 * given, the report is dropped.
 */
#include "core/model/jobcontrol.h"

#include <utility>

JobControl::JobControl(ProgressFunction onProgress, NoteFunction onNote)
    : m_onProgress(std::move(onProgress)), m_onNote(std::move(onNote))
{
}

void JobControl::progress(qint64 done, qint64 total, const QString& text)
{
    if (m_onProgress)
        m_onProgress(done, total, text);
}

void JobControl::note(const QString& line)
{
    if (m_onNote)
        m_onNote(line);
}
