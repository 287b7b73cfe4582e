#pragma once
// The kept forms created once at start-up, in creation order.

#include <QString>
#include <vector>

struct KeptFormEntry {
    QString className;
    QString caption;
};

/// All kept forms, main window first; its size is the banner's denominator.
const std::vector<KeptFormEntry>& keptFormList();
