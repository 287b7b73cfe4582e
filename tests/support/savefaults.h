#pragma once
// Driving every save through disk faults: the n-th step of a save fails, and
// the files below a folder must be exactly what they were.

#include <QByteArray>
#include "core/model/savesteps.h"
#include "support/testfiles.h"

#include <QString>
#include <functional>
#include <map>
#include <optional>


/// While alive, counts the save steps (only those of kind `only`, when
/// given) and refuses the `n`-th one (from 1).
class FailNthSaveStep {
public:
    explicit FailNthSaveStep(int n, std::optional<SaveStep> only = std::nullopt);
    ~FailNthSaveStep();
    FailNthSaveStep(const FailNthSaveStep&) = delete;
    FailNthSaveStep& operator=(const FailNthSaveStep&) = delete;
    bool fired() const { return m_seen >= m_n; }
    int seen() const { return m_seen; }

private:
    int m_n;
    int m_seen = 0;
};

struct FaultSweep {
    int steps = 0;    // steps of the save that went through
    QString problem;  // empty when the save held up under every fault
};

/// For n = 1, 2, ...: refuses the n-th save step and runs `save`, which must
/// report failure (return false) and leave every file below `dir` byte for
/// byte as it was, with nothing added. Ends at the first n the save never
/// reaches: that run must succeed and change something below `dir`.
FaultSweep sweepSaveFaults(const QString& dir, const std::function<bool()>& save);

/// The same for a core saver: a failed run must also give its reason.
FaultSweep sweepSaveFaults(const QString& dir, const std::function<bool(QString* reason)>& save);
