/*
 * Drives the game from a precise Qt timer. Each wake runs ticksPerWake_ ticks, through the
 * replay's step when one is set and through the game's own tick otherwise, then calls afterTick
 * once. retime derives the interval and the ticks per wake from the speed and the idle factor. The
 * timer runs only while the clock is started and not paused.
 */
#include "desktop/game_clock.h"

#include <QCoreApplication>

#include <algorithm>


namespace tt {

GameClock::GameClock(Game& game, std::function<void()> afterTick)
    : game_(game), afterTick_(std::move(afterTick)) {
    timer_.setTimerType(Qt::PreciseTimer);
    // The window benchmark knows the clock by its name.
    timer_.setObjectName(QStringLiteral("gameClock"));
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
}

namespace {

// How often an idle clock wakes.
constexpr int kIdleWakeMs = 100;

}  // namespace

void GameClock::start() {
    // A replay may have set the period after the clock was made.
    retime();
    running_ = true;
    if (!paused_) timer_.start();
}

void GameClock::stop() {
    running_ = false;
    timer_.stop();
}

void GameClock::setPaused(bool paused) {
    paused_ = paused;
    if (paused)
        timer_.stop();
    else if (running_)
        timer_.start();
}

void GameClock::setIdle(bool idle) {
    // With a 20 ms period, for example, an idle clock wakes every 5 periods and runs 5 ticks at
    // each wake.
    idleTicks_ = idle ? std::max(1, kIdleWakeMs / game_.clockPeriodMs()) : 1;
    retime();
}

void GameClock::setSpeedQuarters(int quarters) {
    speedQuarters_ = std::clamp(quarters, 1, 32);
    retime();
}

void GameClock::retime() {
    // With 2 quarters: faster 1, slower 2, so one tick every two periods. With 8 quarters: faster
    // 2, slower 1, so two ticks each period.
    const int faster = std::max(1, speedQuarters_ / 4);
    const int slower = std::max(1, 4 / speedQuarters_);
    ticksPerWake_ = idleTicks_ * faster;
    timer_.setInterval(game_.clockPeriodMs() * idleTicks_ * slower);
}

void GameClock::stepOnce() {
    if (game_.ended()) return;
    runTick();
    afterTick_();
}

void GameClock::tick() {
    for (int i = 0; i < ticksPerWake_ && !game_.ended(); ++i) runTick();
    afterTick_();
}

void GameClock::runTick() {
    if (step_)
        step_();
    else
        game_.tick();
}

}  // namespace tt
