#pragma once
// Designer name: TprocessForm.
// LoadingBanner: the loading banner under the splash picture. A back label
// holds the whole text; two brighter labels over it are cut to the loaded
// share, so the text fills like a progress bar.

#include <QWidget>

class QLabel;

class LoadingBanner : public QWidget {
    Q_OBJECT
public:
    /// Placed under a splash picture of `pictureSize`, centred on the screen.
    explicit LoadingBanner(const QSize& pictureSize, QWidget* parent = nullptr);

    /// Start-up has read its configuration: the overlays take their bright colours.
    void beginProgress();
    /// Shows "Vastor已载入N% " with the overlays cut to `percent`.
    void setPercent(int percent);

private:
    void centreOnBackLabel();

    QLabel* m_labels[3] = {};  // Label1 (back), Label2 (middle), Label3 (top)
    QSize m_pictureSize;
};
