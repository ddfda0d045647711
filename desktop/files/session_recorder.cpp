/*
 * Writes a recording into a file as it is made, with the inner FileSink passing the recording's
 * lines and flushes back to this recorder. open() builds the recorder, which opens the file,
 * writes the recording's start and flushes it; it starts the one-second flush timer only once that
 * has worked. Once error_ is set, write and flushFile do nothing more, so failed_ hears of a
 * failure once.
 */
#include "desktop/files/session_recorder.h"

#include <QDateTime>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "script/path_quote.h"

namespace tt {

std::unique_ptr<SessionRecorder> SessionRecorder::open(const Game& game, const std::string& file,
                                                       std::string_view version,
                                                       std::string& error) {
    std::error_code ignored;
    // Checked before the constructor's "wb" open creates or empties the file, so that a failed
    // start removes only a file this call created.
    const bool existed = std::filesystem::exists(file, ignored);
    auto recorder = std::make_unique<SessionRecorder>(game, file);
    const std::string date =
        QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    recorder->recording_.emplace(game, recorder->sink_, version, date);
    recorder->flushFile();
    if (!recorder->error_.empty()) {
        error = "cannot write the recording " + quotePath(file) + ": " + recorder->error_;
        // The file is closed before it is removed.
        recorder->out_.reset();
        if (!existed) std::filesystem::remove(file, ignored);
        return nullptr;
    }
    recorder->flushTimer_.start();
    return recorder;
}

SessionRecorder::SessionRecorder(const Game&, std::string file)
    : file_(std::move(file)), out_(std::fopen(file_.c_str(), "wb")) {
    // errno is read at once, before any other call can change it.
    if (!out_) error_ = std::strerror(errno);
    flushTimer_.setInterval(1000);
    QObject::connect(&flushTimer_, &QTimer::timeout, [this] { flush(); });
}

void SessionRecorder::write(std::string_view text) {
    if (!error_.empty()) return;
    if (std::fwrite(text.data(), 1, text.size(), out_.get()) != text.size()) fail();
}

void SessionRecorder::flush() {
    recording_->catchUp();
    flushFile();
}

void SessionRecorder::flushFile() {
    if (error_.empty() && std::fflush(out_.get()) != 0) fail();
}

// A full disk stops the recording, not the game: the player hears of it at
// once, with the reason, and plays on.
void SessionRecorder::fail() {
    // errno still holds the reason from the fwrite or fflush that just failed.
    error_ = std::strerror(errno);
    if (failed_) failed_(error_);
}

bool SessionRecorder::finish(std::string& error) {
    flushTimer_.stop();
    recording_->finish();
    // The closing lines are flushed here, since the timer no longer runs.
    flushFile();
    if (error_.empty()) return true;
    error = "could not write all of the recording " + quotePath(file_) + ": " + error_;
    return false;
}

}  // namespace tt
