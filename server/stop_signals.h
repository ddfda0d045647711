#pragma once

// SIGINT and SIGTERM as an ordinary call on the event loop: the signals are
// blocked and read from a signal descriptor that the loop watches.

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace tt::server {

class StopSignals {
public:
    // Call before any thread starts, so that every thread has them blocked.
    static void block();
    explicit StopSignals(std::function<void(int signal)> caught);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    int descriptor_ = -1;
    std::function<void(int)> caught_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tt::server
