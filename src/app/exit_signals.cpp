#include "app/exit_signals.h"

#include <signal.h>

#include <initializer_list>

namespace app {
namespace {
volatile sig_atomic_t g_signal = 0;

void note_signal(int signal_number) {
    g_signal = signal_number;
    // The next one of this kind is not caught: a game stuck in its shutdown can still be stopped.
    signal(signal_number, SIG_DFL);
}
}  // namespace

void install_exit_signal_handlers() {
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal_number, &action, nullptr);
}

int exit_signal() {
    return g_signal;
}

const char* exit_signal_name(int signal_number) {
    switch (signal_number) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

}  // namespace app
