#pragma once
// A size-limited folder of its own (a tmpfs mount, where the system lets
// this process mount one), unmounted when the test ends: a real full disk.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <sys/mount.h>

class SmallDisk {
public:
    explicit SmallDisk(const char* size)
    {
        const QByteArray options = QByteArray("size=") + size;
        m_mounted = m_dir.isValid() && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                                               options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString dir() const { return m_dir.path() + QLatin1Char('/'); }
    /// Takes every byte that is left but `spare` (rounded to 4 KiB blocks).
    void fill(qint64 spare = 0) const
    {
        {
            QFile filler(dir() + QStringLiteral("filler"));
            if (!filler.open(QIODevice::WriteOnly))
                return;
            const QByteArray block(4096, 'f');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
        if (spare > 0) {
            QFile filler(dir() + QStringLiteral("filler"));
            filler.resize(std::max<qint64>(0, filler.size() - spare));
        }
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
