#include "script/recording.h"

#include "script/driver.h"
#include "script/expectations.h"

namespace tt {
namespace {

// "type FORM.BOX" of a `type` line; empty for any other line.
std::string_view typedBox(std::string_view line) {
    if (!line.starts_with("type ")) return {};
    return line.substr(0, line.find(' ', 5));
}

}  // namespace

Recording::Recording(const Game& game, LineSink& sink, std::string_view version,
                     std::string_view date)
    : game_(game), sink_(sink), writtenUpTo_(game.now()), checkedAt_(game.now()) {
    sink_.write(recordingHeader(version, game.clockPeriodMs(), date));
}

// `tick N` for the whole clock periods since the last one written.
std::string Recording::pendingTicks() const {
    const Micros period = Micros{game_.clockPeriodMs()} * 1000;
    const Micros ticks = (game_.now() - writtenUpTo_) / period;
    return ticks > 0 ? "tick " + std::to_string(ticks) + '\n' : std::string();
}

// The text reaches the game in the replay at the tick it is written at:
// typing changes nothing until another input or a check looks at it, and it
// is written before either.
void Recording::writeTyping() {
    if (typing_.empty()) return;
    writeTicks();
    sink_.write(typing_ + '\n');
    typing_.clear();
}

void Recording::writeTicks() {
    const std::string ticks = pendingTicks();
    if (ticks.empty()) return;
    sink_.write(ticks);
    const Micros period = Micros{game_.clockPeriodMs()} * 1000;
    writtenUpTo_ += (game_.now() - writtenUpTo_) / period * period;
}

void Recording::writeCheck(const std::string& expectation) {
    writeTyping();
    writeTicks();
    sink_.write(expectation + '\n');
    checkedAt_ = game_.now();
}

void Recording::afterTicks() {
    if (!closed_ && game_.now() - checkedAt_ >= checkEvery_) writeCheck(stateExpectation(game_));
}

void Recording::beforeInput(InputKind kind) {
    stateBefore_.clear();
    if (!closed_ && (kind == InputKind::Click || kind == InputKind::CloseBox))
        stateBefore_ = stateExpectation(game_);
}

void Recording::inputTaken(const std::string& driverLine) {
    if (closed_) return;
    const std::string_view box = typedBox(driverLine);
    if (!typing_.empty() && typedBox(typing_) != box) writeTyping();
    if (!box.empty() && !game_.ended()) {
        typing_ = driverLine;
        return;
    }
    writeTyping();
    writeTicks();
    // The check comes before an input that ends the game, since a replay
    // stops at the end of the game and runs nothing after it, and before a
    // closed window, which takes its state with it.
    // Should an input of another kind ever end the play, the state after it
    // is still a check the replay passes.
    if (game_.ended() || driverLine.starts_with("close "))
        writeCheck(stateBefore_.empty() ? stateExpectation(game_) : stateBefore_);
    if (game_.ended()) closed_ = true;
    sink_.write(driverLine + '\n');
    if (closed_) sink_.flush();
}

void Recording::typingSettled() {
    if (!closed_) writeTyping();
}

// The text being typed stays out until it settles; a crash loses it with
// the last second.
void Recording::catchUp() {
    if (!closed_) writeTicks();
}

std::string Recording::ending() const {
    if (closed_) return {};
    std::string text = pendingTicks();
    if (!typing_.empty()) text += typing_ + '\n';
    // Only an input ends the game; should anything else, its state is gone.
    text += game_.ended() ? "# the game ended here\n" : stateExpectation(game_) + '\n';
    return text;
}

void Recording::finish() {
    if (closed_) return;
    sink_.write(ending());
    closed_ = true;
    sink_.flush();
}

}  // namespace tt
