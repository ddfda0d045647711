/*
 * Builds the run-time objects of a form from their layout rows and keeps the few properties whose
 * setting has more to do. An image takes its size from the picture it shows, a scroll bar holds
 * its value within its range, and a timer measures its period from a clock it reads through a
 * pointer, so that clock must outlive the timer.
 */
#include "shell/scene_objects.h"

#include <algorithm>

namespace tt {

Image::Image(const ObjectRow& spec, const Picture* picture)
    : name(spec.name), left(spec.left), top(spec.top), visible(spec.visible),
      width_(spec.width), height_(spec.height) {
    setPicture(picture);
}

void Image::setPicture(const Picture* picture) {
    picture_ = picture;
    if (!picture) return;
    // A picture's pixel size times kTwipsPerPixel, so the image's size in twips follows the
    // picture and not the layout row.
    width_ = static_cast<Twips>(picture->width * kTwipsPerPixel);
    height_ = static_cast<Twips>(picture->height * kTwipsPerPixel);
}

Label::Label(const ObjectRow& spec)
    : Placement(spec), caption(spec.content), font(spec.font), colour(spec.colour),
      opaqueBackground(spec.opaqueBackground) {}

CommandButton::CommandButton(const ObjectRow& spec)
    : Placement(spec), caption(spec.content), font(spec.font) {}

TextBox::TextBox(const ObjectRow& spec) : Placement(spec), text(spec.content) {}

HScrollBar::HScrollBar(const ObjectRow& spec)
    : Placement(spec), minimum(spec.minimum), maximum(spec.maximum), value(spec.value) {}

void HScrollBar::moveTo(int requested) {
    // The clamp is done in int before narrowing, so a request far outside the int16 range still
    // lands on minimum or maximum instead of wrapping; with range 0..10, a request of 15 gives 10.
    value = static_cast<std::int16_t>(std::clamp<int>(requested, minimum, maximum));
}

Timer::Timer(const TimerRow& spec, Handler handler, const Micros& clock)
    : name_(spec.name), handler_(handler), clock_(&clock), enabled_(spec.enabled),
      interval_(spec.interval), periodStart_(clock) {}

void Timer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Only a change from off to on restarts the period, from the clock's current reading.
    if (enabled_) periodStart_ = *clock_;
}

void Timer::setInterval(int interval) {
    // Intervals are held to 0..65535 milliseconds; -5 becomes 0, which makes the timer never due.
    interval = std::clamp(interval, 0, 65535);
    if (interval == interval_) return;
    interval_ = interval;
    if (enabled_) periodStart_ = *clock_;
}

void Timer::fire(Game& game) {
    // The period restarts before the handler runs, so a handler that changes the interval or
    // enables the timer sees an already restarted period.
    periodStart_ = *clock_;
    if (handler_) handler_(game);
}

}  // namespace tt
