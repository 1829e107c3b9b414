/*
 * Keeps the latest termination signal in one flag, which the handler sets and the other functions
 * read.
 */
#include "stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void noteStopSignal(int signal) {
    received = signal;
}

}  // namespace

void installStopSignalHandlers() {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current {};
        // A signal already ignored or handled stays as it is, such as SIGHUP under nohup.
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = noteStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

int stopSignalReceived() {
    return received;
}

void endByStopSignal() {
    if (received == 0) return;
    // Without this reset, raise would only run noteStopSignal again and the process would live on.
    std::signal(received, SIG_DFL);
    std::raise(received);
}
