#pragma once
// Shared pieces of the event window tests: the demo game with its
// instruction table and dialogue lists, entries of a code, and a driver for
// the modal dialogs the editor opens.

#include "support/testgame.h"

#include "core/events/instructiontable.h"
#include "core/events/talkfile.h"
#include "gui/events/instructionenvironment.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

struct DemoEventsData {
    TestGame game;
    ScriptedPrompts prompts;
    GameContext ctx;
    TKDEFini table;
    Tkdef50 names50;
    TalkList talk;
    TalkList names;
    std::unique_ptr<InstructionEnvironment> env;

    DemoEventsData()
    {
        ctx = game.load(prompts);
        readKdefIni(ctx.config.iniPath, table, names50);
        readTalkFile(ctx.config.gameFile(ctx.config.files.talkidx), ctx.config.gameFile(ctx.config.files.talkgrp), ctx.config.run.talkinvert, talk);
        readTalkFile(ctx.config.gameFile(ctx.config.files.nameidx), ctx.config.gameFile(ctx.config.files.namegrp), ctx.config.run.talkinvert, names);
        env = std::make_unique<InstructionEnvironment>(
            InstructionEnvironment{ctx, prompts, table, names50, talk, names});
        env->namesLoad.setLoaded(true);
    }

    /// An instruction of `code` with its words after the code (the rest 0).
    Tattrib entry(int code, const std::vector<int>& words = {}) const
    {
        Tattrib a;
        a.attribnum = int16_t(code);
        a.par.assign(size_t(instructionWords(table, code)), 0);
        a.par[0] = int16_t(code);
        for (size_t k = 0; k < words.size() && k + 1 < a.par.size(); ++k)
            a.par[k + 1] = int16_t(words[k]);
        a.labelstatus = isJumpCode(table, code) ? 0 : -2;
        a.labelway = 1;
        return a;
    }
};

/// Runs `action` on the next modal dialog once it is shown (the next one of
/// class `className` when given).
inline void whenModal(std::function<void(QDialog*)> action, const QString& className = QString())
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action, className] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || (!className.isEmpty() && dialog->objectName() != className))
            return;
        timer->stop();
        timer->deleteLater();
        action(dialog);
    });
    timer->start();
}
