#pragma once

// `--record FILE` and the kept sessions: a recording (script/recording.h)
// written into a file as it goes and flushed every second, so that a crash
// loses at most the last second (and the text being typed). A file that stops taking lines stops the
// recording, not the game.

#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "script/player_input.h"
#include "script/recording.h"
#include "shell/game.h"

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
    void checkEvery(Micros interval) { recording_->checkEvery(interval); }
    // After clock ticks: checks the state when it is time to.
    void afterTicks() { recording_->afterTicks(); }
    void beforeInput(InputKind kind) override { recording_->beforeInput(kind); }
    void inputTaken(const std::string& driverLine) override { recording_->inputTaken(driverLine); }
    void typingSettled() override { recording_->typingSettled(); }
    // Writes the ticks so far and flushes the file.
    void flush();
    // Closes the recording with the state the game is in now, unless the
    // input that ended the game has closed it already. Returns false, with
    // `error` set, when not all of it reached the file.
    bool finish(std::string& error);

private:
    // The file, as the recording's sink.
    class FileSink final : public LineSink {
    public:
        explicit FileSink(SessionRecorder& recorder) : recorder_(recorder) {}
        void write(std::string_view text) override { recorder_.write(text); }
        void flush() override { recorder_.flushFile(); }

    private:
        SessionRecorder& recorder_;
    };

    void write(std::string_view text);
    void flushFile();
    void fail();

    std::string file_;
    struct Close {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Close> out_;
    FileSink sink_{*this};
    std::optional<Recording> recording_;
    QTimer flushTimer_;
    Failed failed_;
    std::string error_;  // why the file stopped taking lines
};

}  // namespace tt
