#include "script/replay.h"

namespace tt {
namespace {

// The clock ticks the `tick` lines of a recording add up to, for the time
// left; a line that cannot be read counts nothing here, since the replay
// says what is wrong with it when it gets there. Leaves the recording at
// its start again.
long long recordedTicks(std::istream& in) {
    ScriptReader reader(in);
    std::string line;
    long long ticks = 0;
    while (reader.next(line) == ScriptReader::Read::Line) {
        std::string_view rest;
        if (commandOf(line, rest) != "tick") continue;
        std::string ignored;
        ticks += tickCount(rest, ignored).value_or(0);
    }
    in.clear();
    in.seekg(0);
    return ticks;
}

}  // namespace

Replay::Replay(Game& game, PlayerInput& input, std::unique_ptr<std::istream> recording,
               std::string name)
    : game_(game), input_(input), in_(std::move(recording)), name_(std::move(name)),
      driver_(game, driverOutput_, driverErrors_, name_) {
    ticksRecorded_ = recordedTicks(*in_);
    // Whatever its first line says, a file replayed may only play.
    driver_.readAsRecording(true);
    driver_.tickWith([this](long long ticks) { ticksDue_ = ticks; });
}

void Replay::begin() {
    input_.holdBack(true);
    runUntilTicks();
}

void Replay::step() {
    if (playing() && ticksDue_ == 0) runUntilTicks();
    if (ticksDue_ > 0) --ticksDue_;
    if (playing()) ++ticksPlayed_;
    game_.tick();
}

Replay::Line Replay::nextLine() {
    if (ahead_.empty()) return readLine();
    Line line = std::move(ahead_.front());
    ahead_.pop_front();
    return line;
}

Replay::Line Replay::readLine() {
    Line line{ScriptReader::Read::Line, {}, 0};
    std::string_view rest;
    do {
        line.read = reader_.next(line.text);
        line.number = reader_.lineNumber();
    } while (line.read == ScriptReader::Read::Line && commandOf(line.text, rest).empty());
    return line;
}

bool Replay::atLastCheck() {
    while (ahead_.size() < 2) {
        Line line = readLine();
        if (line.read == ScriptReader::Read::End) break;
        ahead_.push_back(std::move(line));
        if (ahead_.back().read == ScriptReader::Read::Bad) return false;
    }
    return ahead_.size() < 2;
}

void Replay::runUntilTicks() {
    while (playing() && ticksDue_ == 0) {
        if (game_.ended()) return endOfPlay("the game ended");
        const Line line = nextLine();
        if (line.read == ScriptReader::Read::End) return endOfPlay("the recording ended");
        runLine(line);
    }
}

void Replay::runLine(const Line& line) {
    const std::string where = name_ + ":" + std::to_string(line.number) + ": ";
    if (line.read == ScriptReader::Read::Bad) return end(Verdict::BadLine, where + line.text);
    if (!driver_.runLine(line.text, line.number)) {
        std::string error = driverErrors_.str();
        driverErrors_.str({});
        while (!error.empty() && error.back() == '\n') error.pop_back();
        if (driver_.failedStatus() == 1)
            return end(Verdict::Differs, "the state differs from the recording: " + error);
        return end(Verdict::BadLine, error);
    }
    std::string_view rest;
    // The recording's last check is where it ends; what may follow it is
    // only the input that ended the recorded game, and the player plays on.
    if (commandOf(line.text, rest) == "expect" && atLastCheck())
        end(Verdict::Matched, "the state matched the recording");
}

void Replay::endOfPlay(const std::string& what) {
    if (driver_.checked())
        end(Verdict::Matched, "the state matched the recording");
    else
        end(Verdict::NoCheck, what + " with no state to compare");
}

void Replay::end(Verdict verdict, const std::string& outcome) {
    if (!playing()) return;
    verdict_ = verdict;
    outcome_ = outcome;
    ticksDue_ = 0;
    input_.holdBack(false);
    for (const Ended& ended : ended_) ended(outcome, verdict == Verdict::Matched);
}

void Replay::stop() {
    end(Verdict::Stopped, "the player took over at tick " + std::to_string(ticksPlayed_));
}

void Replay::finish() {
    end(Verdict::Stopped, "the program ended before the end of the recording");
}

}  // namespace tt
