#pragma once

// `--replay FILE`: a recording played in the windows at its own pace. Each
// clock tick of the windows is one `tick` of the recording, and the input
// recorded between two ticks is given to the game before the later one; the
// player's own input is held back meanwhile, all but the close boxes. The
// file is read through the driver's own reader and commands as it plays, so
// it is read exactly as `--headless --recording FILE` reads it: whatever its
// first line, it may only play. The replay ends at the
// recording's last `expect`, with one line on standard output saying whether
// the game arrived at the recorded state; then the player plays on.

#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "script/driver.h"
#include "desktop/player_input.h"

namespace tt {

class WindowReplay {
public:
    // Opens the recording; nullptr with `error` set when it cannot be read.
    static std::unique_ptr<WindowReplay> open(Game& game, PlayerInput& input,
                                              const std::string& file, std::ostream& report,
                                              std::string& error);
    // Use open(), which opens the recording.
    WindowReplay(Game& game, PlayerInput& input, std::string file, std::ostream& report);

    // Runs what comes before the first tick (the clock period, the first
    // clicks), before the clock starts.
    void begin();
    // One clock tick: the recorded input due before it, then the tick itself.
    void step();
    bool playing() const { return playing_; }
    // The player takes the game over before the end of the recording.
    void stop();
    // The program ends: says so if the replay had not come to its end.
    void finish();

    // Clock ticks replayed so far, and in the whole recording.
    long long ticksPlayed() const { return ticksPlayed_; }
    long long ticksRecorded() const { return ticksRecorded_; }
    // Hears once how the replay ended, in the words of its report line, and
    // whether it arrived at the recorded state.
    using Ended = std::function<void(const std::string& outcome, bool matched)>;
    void onEnded(Ended ended) { ended_ = std::move(ended); }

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
    // The next line from the file that does something.
    Line readLine();
    // Whether the file ends after at most the one input that ended the
    // recorded game: what follows a recording's last check.
    bool atLastCheck();
    void end(const std::string& outcome, bool matched = false);

    Game& game_;
    PlayerInput& input_;
    std::string file_;
    std::ostream& report_;
    std::ifstream in_;
    ScriptReader reader_{in_};
    std::ostringstream driverErrors_;
    Driver driver_;
    std::deque<Line> ahead_;
    long long ticksDue_ = 0;
    long long ticksPlayed_ = 0;
    long long ticksRecorded_ = 0;
    Ended ended_;
    bool playing_ = true;
};

}  // namespace tt
