/*
 * Owns the splash window and a loading banner sized like the splash picture. It shows them
 * together, turns each start-up progress step into a banner percent and a splash opacity, and
 * closes both.
 */
#include "gui/app/startupdisplay.h"
#include "gui/app/loadingbanner.h"
#include "gui/app/shellartwork.h"
#include "gui/app/shellconstants.h"
#include "gui/app/splashwindow.h"

StartupDisplay::StartupDisplay()
    : m_splash(std::make_unique<SplashWindow>(splashPicture())),
      m_banner(std::make_unique<LoadingBanner>(m_splash->pictureSize()))
{
}

StartupDisplay::~StartupDisplay() = default;

void StartupDisplay::show()
{
    m_splash->show();
    m_splash->repaint();
    m_banner->show();
}

void StartupDisplay::beginProgress()
{
    m_banner->beginProgress();
}

void StartupDisplay::showProgress(int counter, int percent)
{
    m_banner->setPercent(percent);
    // The splash fades in with the counter, e.g. counter 42 gives 42 * 255 / 84 = 127.
    m_splash->setOpacity(counter * 255 / shell::keptFormCount);
    // repaint paints at once instead of waiting for the event loop.
    m_splash->repaint();
    m_banner->repaint();
}

void StartupDisplay::close()
{
    m_banner->hide();
    m_banner->close();
    m_splash->hide();
    m_splash->close();
}
