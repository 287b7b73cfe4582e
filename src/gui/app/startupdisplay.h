#pragma once
// The splash picture and the loading banner shown together while starting.

#include "gui/app/loadingdisplay.h"
#include <memory>

class SplashWindow;
class LoadingBanner;

class StartupDisplay : public LoadingDisplay {
public:
    StartupDisplay();
    ~StartupDisplay() override;

    /// Shows splash and banner.
    void show();
    /// The configuration is read: the banner takes its progress colours.
    void beginProgress();
    void showProgress(int counter, int percent) override;
    /// Hides and closes the banner, then the splash.
    void close();

private:
    std::unique_ptr<SplashWindow> m_splash;
    std::unique_ptr<LoadingBanner> m_banner;
};
