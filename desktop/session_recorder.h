#pragma once

// `--record FILE`: the session being played, written as a driver script that
// replays it. The file starts with the recording header and the clock
// period; then comes every input the game took, each after the `tick N` for
// the clock ticks since the one before. An `expect` line checks the state of
// the play every second of game time, just before each input that closes a
// window (the play field's state would be gone after it) or ends the game,
// and at the end of the session, so that a replay that goes another way
// fails near where it left the recorded one. It is written as it goes
// and flushed every second, so a crash loses at most the last second. Typing
// is written once, as the text it settled on, when the text box loses the
// focus, before any other input, before a check and at the end, not once a
// keystroke.

#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "shell/game.h"
#include "desktop/player_input.h"

namespace tt {

class SessionRecorder final : public InputLog {
public:
    // Hears once, at once, that the file cannot take any more, and why
    // ("No space left on device").
    using Failed = std::function<void(const std::string& reason)>;

    // Starts the file; nullptr with `error` set when it cannot be written,
    // leaving no file behind that was not there before.
    static std::unique_ptr<SessionRecorder> open(const Game& game, const std::string& file,
                                                 std::string_view version, std::string& error);
    // Use open(), which writes the start of the file.
    SessionRecorder(const Game& game, std::string file);

    void onFailed(Failed failed) { failed_ = std::move(failed); }
    const std::string& file() const { return file_; }
    // How much game time may pass between two checks of the state.
    void checkEvery(Micros interval) { checkEvery_ = interval; }
    // After clock ticks: checks the state when it is time to.
    void afterTicks();
    void beforeInput() override;
    void inputTaken(const std::string& driverLine) override;
    void typingSettled() override;
    // Writes the ticks so far and flushes the file.
    void flush();
    // Closes the recording with the state the game is in now, unless the
    // input that ended the game has closed it already. Returns false, with
    // `error` set, when not all of it reached the file.
    bool finish(std::string& error);

private:
    void writeTicks();
    void writeTyping();
    void writeCheck(const std::string& expectation);
    void write(const std::string& line);
    void flushFile();
    void fail();

    const Game& game_;
    std::string file_;
    struct Close {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Close> out_;
    QTimer flushTimer_;
    Failed failed_;
    Micros writtenUpTo_ = 0;
    Micros checkEvery_ = 1'000'000;
    Micros checkedAt_ = 0;
    // The state just before the latest input, in case that input ends the
    // game and takes its state with it.
    std::string stateBefore_;
    // The latest `type` line, written once the typing has settled.
    std::string typing_;
    std::string error_;  // why the file stopped taking lines
    bool closed_ = false;
};

}  // namespace tt
