/*
 * Keeps the held directions in the order they were pressed, with one deadline, next_, shared by
 * whichever of them is last. press and release restart that deadline after the delay, and due
 * moves it on by the interval.
 */
#include "desktop/gamepad/direction_repeat.h"

#include <algorithm>

namespace tt {

// The interval is at least 1, so each due that fires moves next_ past now.
DirectionRepeat::DirectionRepeat(Millis delay, Millis interval)
    : delay_(delay), interval_(std::max<Millis>(interval, 1)) {}

void DirectionRepeat::press(PadControl direction, Millis now) {
    // Erasing first moves a direction pressed again to the end, so it is held once and becomes the
    // one that repeats.
    std::erase(held_, direction);
    held_.push_back(direction);
    next_ = now + delay_;
}

void DirectionRepeat::release(PadControl direction, Millis now) {
    if (held_.empty()) return;
    const bool wasRepeating = held_.back() == direction;
    std::erase(held_, direction);
    // Only letting go of the repeating direction restarts the delay, for the older one now last;
    // releasing an older one leaves the timing alone.
    if (wasRepeating) next_ = now + delay_;
}

void DirectionRepeat::releaseAll() { held_.clear(); }

bool DirectionRepeat::held(PadControl direction) const {
    return std::ranges::find(held_, direction) != held_.end();
}

std::optional<PadControl> DirectionRepeat::due(Millis now) {
    if (held_.empty() || now < next_) return std::nullopt;
    next_ += interval_;
    // Example: next_ 1000, interval 30, poll at 1100. next_ becomes 1030, still not past 1100, so
    // it jumps to 1130: one repeat, not three.
    if (next_ <= now) next_ = now + interval_;
    return held_.back();
}

}  // namespace tt
