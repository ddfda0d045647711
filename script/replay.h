#pragma once

// A recording played at the pace of a front end's clock: each clock tick is
// one `tick` of the recording, and the input recorded between two ticks is
// given to the game before the later one; the player's own input is held
// back meanwhile, all but the close boxes. The recording is read through the
// driver's own reader and commands as it plays, a line at a time, so it is
// read exactly as the headless driver reads it, and a `tick N` is counted
// down, never spelt out. The replay ends at the recording's last `expect`
// (or at the end of the game, or of the recording) with a verdict that
// says whether the game arrived at the recorded state, the headless
// driver's verdict on the same file; then the player plays on.

#include <deque>
#include <functional>
#include <istream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "script/driver.h"
#include "script/player_input.h"

namespace tt {

class Replay {
public:
    enum class Verdict {
        Playing,   // not over yet
        Matched,   // every check found the recorded state
        Differs,   // a check found another state
        NoCheck,   // the recording holds no state to compare
        BadLine,   // a line that cannot be read or may not be in a recording
        Stopped,   // the player, or the end of the program, cut it short
    };

    // Reads `recording` (seekable), named `name` in its messages, as a
    // recording whatever its first line says: it may only play.
    Replay(Game& game, PlayerInput& input, std::unique_ptr<std::istream> recording,
           std::string name);

    // Runs what comes before the first tick (the clock period, the first
    // clicks), before the clock starts.
    void begin();
    // One clock tick: the recorded input due before it, then the tick itself.
    void step();
    bool playing() const { return verdict_ == Verdict::Playing; }
    // The player takes the game over before the end of the recording.
    void stop();
    // The program ends: says so if the replay had not come to its end.
    void finish();

    // Clock ticks replayed so far, and in the whole recording.
    long long ticksPlayed() const { return ticksPlayed_; }
    long long ticksRecorded() const { return ticksRecorded_; }
    Verdict verdict() const { return verdict_; }
    // How the replay ended, in the words of its report line; empty while it
    // plays.
    const std::string& outcome() const { return outcome_; }
    // Each hears once how the replay ended, and whether it arrived at the
    // recorded state, in the order they were given.
    using Ended = std::function<void(const std::string& outcome, bool matched)>;
    void onEnded(Ended ended) { ended_.push_back(std::move(ended)); }

private:
    struct Line {
        ScriptReader::Read read;
        std::string text;  // the line, or why it could not be read
        int number;
    };
    // Runs lines until one asks for ticks, or the replay is over.
    void runUntilTicks();
    void runLine(const Line& line);
    // The next line that does something, from the lines read ahead first.
    Line nextLine();
    // The next line from the recording that does something.
    Line readLine();
    // Whether the recording ends after at most the one input that ended the
    // recorded game: what follows a recording's last check.
    bool atLastCheck();
    // The end of the recording or of the game: matched when every check
    // passed and there was one.
    void endOfPlay(const std::string& what);
    void end(Verdict verdict, const std::string& outcome);

    Game& game_;
    PlayerInput& input_;
    std::unique_ptr<std::istream> in_;
    std::string name_;
    ScriptReader reader_{*in_};
    std::ostringstream driverOutput_;
    std::ostringstream driverErrors_;
    Driver driver_;
    std::deque<Line> ahead_;
    long long ticksDue_ = 0;
    long long ticksPlayed_ = 0;
    long long ticksRecorded_ = 0;
    std::vector<Ended> ended_;
    Verdict verdict_ = Verdict::Playing;
    std::string outcome_;
};

}  // namespace tt
