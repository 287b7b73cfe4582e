#pragma once
// Whether the event and dialogue pairs of a game would survive a save of
// what their readers take from them; jobs that append to them (the play-script
// import) check first, as the event editor does when it opens them.

#include "core/model/gameconfig.h"
#include "core/model/loadcheck.h"

/// Reads the configured event pair (`kdefidx`/`kdefgrp`) and dialogue pair
/// (`talkidx`/`talkgrp`) that exist and compares what saving them unchanged
/// would write with the files. False and a reason when one cannot be read.
bool checkEventAndTalkFiles(const GameConfig& config, LoadCheck& check, QString* error = nullptr);
