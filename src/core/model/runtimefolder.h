#pragma once
// The per-user runtime folder (sockets of the single-instance channel). Qt
// falls back to /tmp/runtime-<user> with a warning on every start when a
// session sets no XDG_RUNTIME_DIR (su, ssh, cron, containers); we make the
// same folder ourselves, private and checked, and name it, so the start is quiet.

#include <QString>

/// When XDG_RUNTIME_DIR is unset or empty: creates <temp>/runtime-<user> with
/// mode 0700 (or takes it when it is already a folder of this user and no
/// link) and sets XDG_RUNTIME_DIR to it. Returns the folder in use, or an
/// empty text when none could be made safely (Qt then warns and copes as before).
QString adoptRuntimeFolder();
