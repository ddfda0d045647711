#pragma once

// A rate limit on the server's virtual clock: a burst of `capacity`, then one
// more every `refillMs`.

#include <algorithm>

#include "rooms/limits.h"

namespace tt::rooms {

class TokenBucket {
public:
    TokenBucket(int capacity, Millis refillMs, Millis now)
        : capacity_(capacity), refillMs_(refillMs), tokens_(capacity), since_(now) {}

    // Takes one token if there is one.
    bool take(Millis now) {
        refill(now);
        if (tokens_ == 0) return false;
        --tokens_;
        return true;
    }

private:
    void refill(Millis now) {
        if (now <= since_) return;
        const Millis earned = (now - since_) / refillMs_;
        if (tokens_ + earned >= capacity_) {
            tokens_ = capacity_;
            since_ = now;
        } else {
            tokens_ += static_cast<int>(earned);
            since_ += earned * refillMs_;
        }
    }

    int capacity_;
    Millis refillMs_;
    int tokens_;
    Millis since_;
};

}  // namespace tt::rooms
