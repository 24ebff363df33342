#include "automation/run/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace automation {

namespace {

volatile std::sig_atomic_t stopSignal = 0;
int devNull = -1;

extern "C" void onStopSignal(int sig) {
    if (stopSignal != 0) {
        // Only async-signal-safe calls here: back to the default action, which ends the process.
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    stopSignal = sig;
    // A script read from a pipe or a terminal: the read is retried after the handler, and now
    // meets the end of input, so the script ends where it stands.
    if (devNull >= 0) dup2(devNull, STDIN_FILENO);
}

}  // namespace

void StopSignals::install() {
    if (devNull < 0) devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int StopSignals::received() {
    return stopSignal;
}

}  // namespace automation
