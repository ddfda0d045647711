#pragma once

// A session written as a driver script that replays it, whatever front end
// it is played in: the recording header and the clock period, then every
// input the game took, each after the `tick N` for the clock ticks since the
// one before. An `expect` line checks the state of the play every second of
// game time, just before each input that closes a window (the play field's
// state would be gone after it) or ends the game, and at the end of the
// session, so that a replay that goes another way fails near where it left
// the recorded one. Typing is written once, as the text it settled on, when
// the text box loses the focus, before any other input, before a check and
// at the end, not once a keystroke.
//
// The lines go to a sink; where they end up (a file, the page's memory) and
// what happens when they cannot be kept is the front end's business.

#include <string>
#include <string_view>

#include "script/player_input.h"
#include "shell/game.h"

namespace tt {

// Where a recording's lines go, each with its line feed.
class LineSink {
public:
    virtual ~LineSink() = default;
    virtual void write(std::string_view text) = 0;
    // The lines so far should reach their keep now: the game has ended.
    virtual void flush() {}
};

// A sink that keeps the lines in memory.
class TextSink final : public LineSink {
public:
    void write(std::string_view text) override { text_ += text; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

class Recording final : public InputLog {
public:
    // Writes the header at once; `date` is when the session started.
    Recording(const Game& game, LineSink& sink, std::string_view version, std::string_view date);

    // How much game time may pass between two checks of the state.
    void checkEvery(Micros interval) { checkEvery_ = interval; }
    // After clock ticks: checks the state when it is time to.
    void afterTicks();
    // Keeps the state before an input that may end the game or close a
    // window: a click (File / Exit) or a close box. Keys, typing and the
    // scroll bar do neither, so the state is not formatted for them.
    void beforeInput(InputKind kind) override;
    void inputTaken(const std::string& driverLine) override;
    void typingSettled() override;
    // Writes the ticks so far, so that the sink can be flushed.
    void catchUp();
    // The lines that would close the recording now, without closing it: the
    // ticks and typing not yet written and the state, or a note that the
    // game ended. Empty once the recording is closed.
    std::string ending() const;
    // Closes the recording with ending(); nothing is written after it.
    void finish();
    bool closed() const { return closed_; }

private:
    std::string pendingTicks() const;
    void writeTicks();
    void writeTyping();
    void writeCheck(const std::string& expectation);

    const Game& game_;
    LineSink& sink_;
    Micros writtenUpTo_ = 0;
    Micros checkEvery_ = 1'000'000;
    Micros checkedAt_ = 0;
    // The state just before the latest input, in case that input ends the
    // game and takes its state with it.
    std::string stateBefore_;
    // The latest `type` line, written once the typing has settled.
    std::string typing_;
    bool closed_ = false;
};

}  // namespace tt
