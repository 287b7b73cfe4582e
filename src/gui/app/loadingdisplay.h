#pragma once
// What start-up shows while the kept forms are created.

/// Percent of the kept forms created so far, 100 exactly at the last one.
int keptFormPercent(int counter);

class LoadingDisplay {
public:
    virtual ~LoadingDisplay() = default;
    /// After each kept form: `counter` forms made, `percent` of them all.
    virtual void showProgress(int counter, int percent) = 0;
};
