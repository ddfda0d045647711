/*
 * Plays a recording in step with the window clock: `runUntilTicks` hands lines to the driver until
 * a `tick` line sets `ticksDue_`, and each `step` counts one of those down before ticking the
 * game. Lines come first from `ahead_`, which `atLastCheck` fills while looking past an `expect`.
 * Every way of stopping goes through `end`, which acts only once.
 */
#include "desktop/window_replay.h"

#include "script/quote.h"

namespace tt {
namespace {

// The clock ticks the `tick` lines of a recording add up to, for the time
// left; a line that cannot be read counts nothing here, since the replay
// says what is wrong with it when it gets there.
long long recordedTicks(const std::string& file) {
    // A second stream of its own, so summing the ticks at open leaves `in_` at the start of the
    // file.
    std::ifstream in(file, std::ios::binary);
    ScriptReader reader(in);
    std::string line;
    long long ticks = 0;
    while (reader.next(line) == ScriptReader::Read::Line) {
        std::string_view rest;
        if (commandOf(line, rest) != "tick") continue;
        std::string ignored;
        const auto count = tickCount(rest, ignored);
        ticks += count.value_or(0);
    }
    return ticks;
}

}  // namespace

std::unique_ptr<WindowReplay> WindowReplay::open(Game& game, PlayerInput& input,
                                                 const std::string& file, std::ostream& report,
                                                 std::string& error) {
    auto replay = std::make_unique<WindowReplay>(game, input, file, report);
    replay->in_.open(file, std::ios::binary);
    if (!replay->in_) {
        error = "cannot read the recording " + quote(file);
        return nullptr;
    }
    replay->ticksRecorded_ = recordedTicks(file);
    return replay;
}

WindowReplay::WindowReplay(Game& game, PlayerInput& input, std::string file, std::ostream& report)
    : game_(game), input_(input), file_(std::move(file)), report_(report),
      driver_(game, report, driverErrors_, file_) {
    // The driver's `tick` command only records the count here; the windows' clock does the
    // ticking.
    driver_.tickWith([this](long long ticks) { ticksDue_ = ticks; });
    // Whatever its first line says, a file replayed may only play.
    driver_.readAsRecording(true);
}

void WindowReplay::begin() {
    // The player's input stays held back until `end` lets it through.
    input_.holdBack(true);
    runUntilTicks();
}

void WindowReplay::step() {
    // New lines are read only once the last count is used up: after `tick 3`, three steps count 3,
    // 2, 1 down to 0 and the fourth reads on before ticking.
    if (playing_ && ticksDue_ == 0) runUntilTicks();
    if (ticksDue_ > 0) --ticksDue_;
    if (playing_) ++ticksPlayed_;
    game_.tick();
}

WindowReplay::Line WindowReplay::nextLine() {
    // Lines read ahead are run first, so looking ahead never changes the order in which lines run.
    if (ahead_.empty()) return readLine();
    Line line = std::move(ahead_.front());
    ahead_.pop_front();
    return line;
}

WindowReplay::Line WindowReplay::readLine() {
    Line line{ScriptReader::Read::Line, {}, 0};
    std::string_view rest;
    do {
        line.read = reader_.next(line.text);
        line.number = reader_.lineNumber();
    } while (line.read == ScriptReader::Read::Line && commandOf(line.text, rest).empty());
    return line;
}

bool WindowReplay::atLastCheck() {
    // An `expect` followed by one click and the end of the file leaves one line ahead and counts
    // as the last check; a following `tick` and `expect` make two.
    while (ahead_.size() < 2) {
        Line line = readLine();
        if (line.read == ScriptReader::Read::End) break;
        ahead_.push_back(std::move(line));
        // A bad line stops the look ahead, and it is reported when the replay reaches it.
        if (ahead_.back().read == ScriptReader::Read::Bad) return false;
    }
    return ahead_.size() < 2;
}

void WindowReplay::runUntilTicks() {
    while (playing_ && ticksDue_ == 0) {
        if (game_.ended()) return end("the game ended before the end of the recording");
        const Line line = nextLine();
        if (line.read == ScriptReader::Read::End)
            return end("the recording ended with no state to compare");
        runLine(line);
    }
}

void WindowReplay::runLine(const Line& line) {
    // Errors are prefixed with the file and line number, as in "game.rec:12: ".
    const std::string where = file_ + ":" + std::to_string(line.number) + ": ";
    if (line.read == ScriptReader::Read::Bad) return end(where + line.text);
    if (!driver_.runLine(line.text, line.number)) {
        std::string error = driverErrors_.str();
        // Emptied so a later error does not repeat this one.
        driverErrors_.str({});
        while (!error.empty() && error.back() == '\n') error.pop_back();
        // A failed status of 1 is reported as a state that differs from the recording.
        if (driver_.failedStatus() == 1) error = "the state differs from the recording: " + error;
        return end(error);
    }
    std::string_view rest;
    // The recording's last check is where it ends; what may follow it is
    // only the input that ended the recorded game, and the player plays on.
    if (commandOf(line.text, rest) == "expect" && atLastCheck())
        end("the state matched the recording", true);
}

void WindowReplay::end(const std::string& outcome, bool matched) {
    // Only the first outcome is reported and heard; a `finish` after a match says nothing.
    if (!playing_) return;
    playing_ = false;
    // With no ticks due and `playing_` false, `step` only ticks the game from here on.
    ticksDue_ = 0;
    input_.holdBack(false);
    report_ << "replay: " << outcome << std::endl;
    if (ended_) ended_(outcome, matched);
}

void WindowReplay::stop() {
    end("the player took over at tick " + std::to_string(ticksPlayed_));
}

void WindowReplay::finish() {
    end("the program ended before the end of the recording");
}

}  // namespace tt
