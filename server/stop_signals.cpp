/*
 * Turns SIGINT and SIGTERM into calls on the Qt event loop. block() masks both signals in the
 * calling thread. The constructor opens a non-blocking signalfd for them, with a notifier that
 * reads one signalfd_siginfo each time it is readable and passes its signal number to the
 * callback.
 */
#include "server/stop_signals.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>

namespace tt::server {
namespace {

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

}  // namespace

void StopSignals::block() {
    const sigset_t set = stopSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

StopSignals::StopSignals(std::function<void(int)> caught) : caught_(std::move(caught)) {
    const sigset_t set = stopSignals();
    descriptor_ = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    // If signalfd fails, no notifier is made and the callback never runs.
    if (descriptor_ < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        signalfd_siginfo info{};
        if (::read(descriptor_, &info, sizeof info) == static_cast<ssize_t>(sizeof info) && caught_)
            caught_(static_cast<int>(info.ssi_signo));
    });
}

StopSignals::~StopSignals() {
    notifier_.reset();
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace tt::server
