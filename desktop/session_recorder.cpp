#include "desktop/session_recorder.h"

#include <QDateTime>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "script/driver.h"
#include "script/expectations.h"
#include "script/path_quote.h"

namespace tt {
namespace {

// "type FORM.BOX" of a `type` line; empty for any other line.
std::string_view typedBox(std::string_view line) {
    if (!line.starts_with("type ")) return {};
    return line.substr(0, line.find(' ', 5));
}

}  // namespace

std::unique_ptr<SessionRecorder> SessionRecorder::open(const Game& game, const std::string& file,
                                                       std::string_view version,
                                                       std::string& error) {
    std::error_code ignored;
    const bool existed = std::filesystem::exists(file, ignored);
    auto recorder = std::make_unique<SessionRecorder>(game, file);
    const std::string date =
        QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    recorder->write(recordingHeader(version, game.clockPeriodMs(), date));
    recorder->flushFile();
    if (!recorder->error_.empty()) {
        error = "cannot write the recording " + quotePath(file) + ": " + recorder->error_;
        recorder->out_.reset();
        if (!existed) std::filesystem::remove(file, ignored);
        return nullptr;
    }
    recorder->writtenUpTo_ = game.now();
    recorder->checkedAt_ = game.now();
    recorder->flushTimer_.start();
    return recorder;
}

SessionRecorder::SessionRecorder(const Game& game, std::string file)
    : game_(game), file_(std::move(file)), out_(std::fopen(file_.c_str(), "wb")) {
    if (!out_) error_ = std::strerror(errno);
    flushTimer_.setInterval(1000);
    QObject::connect(&flushTimer_, &QTimer::timeout, [this] { flush(); });
}

void SessionRecorder::write(const std::string& text) {
    if (!error_.empty()) return;
    if (std::fwrite(text.data(), 1, text.size(), out_.get()) != text.size()) fail();
}

void SessionRecorder::flushFile() {
    if (error_.empty() && std::fflush(out_.get()) != 0) fail();
}

// A full disk stops the recording, not the game: the player hears of it at
// once, with the reason, and plays on.
void SessionRecorder::fail() {
    error_ = std::strerror(errno);
    if (failed_) failed_(error_);
}

// The text reaches the game in the replay at the tick it is written at:
// typing changes nothing until another input or a check looks at it, and it
// is written before either.
void SessionRecorder::writeTyping() {
    if (typing_.empty()) return;
    writeTicks();
    write(typing_ + '\n');
    typing_.clear();
}

void SessionRecorder::writeTicks() {
    const Micros period = Micros{game_.clockPeriodMs()} * 1000;
    const Micros ticks = (game_.now() - writtenUpTo_) / period;
    if (ticks <= 0) return;
    write("tick " + std::to_string(ticks) + '\n');
    writtenUpTo_ += ticks * period;
}

void SessionRecorder::writeCheck(const std::string& expectation) {
    writeTyping();
    writeTicks();
    write(expectation + '\n');
    checkedAt_ = game_.now();
}

void SessionRecorder::afterTicks() {
    if (!closed_ && game_.now() - checkedAt_ >= checkEvery_) writeCheck(stateExpectation(game_));
}

void SessionRecorder::beforeInput() {
    if (!closed_) stateBefore_ = stateExpectation(game_);
}

void SessionRecorder::inputTaken(const std::string& driverLine) {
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
    if (game_.ended() || driverLine.starts_with("close ")) writeCheck(stateBefore_);
    if (game_.ended()) closed_ = true;
    write(driverLine + '\n');
    if (closed_) flushFile();
}

void SessionRecorder::typingSettled() {
    if (!closed_) writeTyping();
}

// The text being typed stays out until it settles; a crash loses it with
// the last second.
void SessionRecorder::flush() {
    if (!closed_) writeTicks();
    flushFile();
}

bool SessionRecorder::finish(std::string& error) {
    flushTimer_.stop();
    if (!closed_) {
        writeTyping();
        writeTicks();
        // Only an input ends the game; should anything else, its state is gone.
        if (game_.ended())
            write("# the game ended here\n");
        else
            writeCheck(stateExpectation(game_));
        closed_ = true;
    }
    flushFile();
    if (error_.empty()) return true;
    error = "could not write all of the recording " + quotePath(file_) + ": " + error_;
    return false;
}

}  // namespace tt
