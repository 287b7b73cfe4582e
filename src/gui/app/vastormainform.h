#pragma once
// The main window: the MDI area holding every editor, menus and panels.

#include "core/model/gamecontext.h"
#include <QMainWindow>

class QMdiArea;
class Prompts;

class TVastorMainForm : public QMainWindow {
    Q_OBJECT
public:
    TVastorMainForm(GameContext& ctx, Prompts& prompts, QWidget* parent = nullptr);
    QMdiArea* mdiArea() const { return m_mdi; }

private:
    GameContext& m_ctx;
    Prompts& m_prompts;
    QMdiArea* m_mdi = nullptr;
};
