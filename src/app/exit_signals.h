#pragma once
// SIGTERM, SIGINT and SIGHUP end the game as its own quit does: the handler only notes the signal (all
// it may safely do), the frame loops see it and stop, and the usual shutdown commits the progress store
// and writes its backup. A second signal of the same kind ends the process at once.

namespace app {

/// Installs the handlers; call before the window or sound library installs its own.
void install_exit_signal_handlers();
/// The signal received, or 0.
int exit_signal();
/// "SIGTERM", "SIGINT" or "SIGHUP".
const char* exit_signal_name(int signal_number);

}  // namespace app
