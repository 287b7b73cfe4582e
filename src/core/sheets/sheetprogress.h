#pragma once
// What a long spreadsheet job tells its caller while it runs, and how the
// caller stops it. Both callbacks may be empty; a job may run on any thread.

#include <QString>
#include <functional>

struct SheetStep {
    QString sheet;    // the sheet (category) being worked on
    int item = -1;    // the item within it, -1 at the sheet's start
    int items = 0;    // items of the sheet
    qint64 done = 0;  // items finished over the whole job
    qint64 total = 0;
};

struct SheetProgress {
    std::function<void(const SheetStep&)> report;
    std::function<bool()> stopRequested;

    void step(const SheetStep& s) const
    {
        if (report)
            report(s);
    }
    bool stopped() const { return stopRequested && stopRequested(); }
};
