#pragma once

// The headless driver: runs the whole game without a window from a script of
// commands, one per line (see the README for the language). The windows'
// replay reads recordings through the same reader and the same commands.

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "shell/game.h"

namespace tt {

// The first line of every recording names the format it is written in.
// Recordings of the first format began with the game's name and version
// instead, and still replay. What may run is the reader's choice, never the
// file's: a replay, and the headless driver asked to run a received file,
// read every file as a recording, which may only play.
inline constexpr std::string_view kRecordingFormatMark = "# turnip-trek recording ";
inline constexpr int kRecordingFormat = 2;
inline constexpr std::string_view kRecordingMark = "# Turnip Trek 2 ";
inline constexpr std::string_view kRecordedAt = ", recorded ";

// The longest line a script may hold, in bytes.
inline constexpr std::size_t kLongestScriptLine = 1 << 20;

// The header lines a recording starts with, up to its `clock` line.
std::string recordingHeader(std::string_view version, int clockMs, std::string_view date);
// Whether the first line starts a recording, of any format; a format newer
// than this game reads sets `error` (and counts as a recording).
bool isRecordingHeader(std::string_view firstLine, std::string* error = nullptr);

// Reads a script or a recording one line at a time, as it plays: never more
// than 1 MiB of a line, a byte-order mark dropped from the first, a carriage
// return dropped before the line feed and refused anywhere else.
class ScriptReader {
public:
    explicit ScriptReader(std::istream& script) : script_(script) {}

    enum class Read { Line, End, Bad };
    // The next line in `line`; on Bad, `line` holds why.
    Read next(std::string& line);
    int lineNumber() const { return number_; }
    // Known from the first line on.
    bool recording() const { return recording_; }

private:
    std::istream& script_;
    int number_ = 0;
    bool recording_ = false;
};

// The command word of a line and the rest after it; empty for a blank line
// or a comment.
std::string_view commandOf(std::string_view line, std::string_view& rest);
// The clock ticks the rest of a `tick` line asks for; nullopt, with
// `error` set, when it is no count.
std::optional<long long> tickCount(std::string_view rest, std::string& error);

class Driver {
public:
    // Writes a form's picture to a PNG file; returns an error message, empty
    // on success. The driver has none unless one is given.
    using Screenshot = std::function<std::string(const Game&, FormId, const std::string& file)>;
    // Runs `tick N`'s ticks; the driver ticks the game itself unless given
    // one (the windows tick at their own pace).
    using Ticks = std::function<void(long long)>;

    Driver(Game& game, std::ostream& out, std::ostream& err, std::string scriptName,
           Screenshot screenshot = {});

    // Runs the script to its end, to the end of the game, or to its first bad
    // line. Returns the exit status: 0, 1 when an `expect` found a different
    // state or a recording came to its end without checking any, or 2 after
    // a bad line.
    int run(std::istream& script);
    // One line; returns false after a bad line or a failed `expect`, with the
    // error written.
    bool runLine(std::string_view line, int lineNumber);
    // A recording may only play: anything but its own commands is a bad line.
    void readAsRecording(bool recording) { recording_ = recording; }
    // Reads every script run() is given as a recording, whatever its first
    // line says: for a file someone else wrote.
    void onlyPlay() { onlyPlay_ = true; }
    void tickWith(Ticks ticks) { ticks_ = std::move(ticks); }
    // The status the last failing line gives: 1 for a failed `expect`, else 2.
    int failedStatus() const { return failedStatus_; }
    // Whether an `expect` has found the state it wanted.
    bool checked() const { return checked_; }

    // Playing together: the room's part between the script's lines. `after`
    // runs after each line that ran (the room's messages taken in, the
    // hero's presence sent); `await` runs an `await TARGET=VALUE ...` line
    // and returns what went wrong, if anything.
    struct Room {
        std::function<void(Driver&, bool ranTicks)> after;
        std::function<std::string(Driver&, std::string_view targets)> await;
    };
    void joinRoom(Room room) { room_ = std::move(room); }
    // A line of the room's input (`them ...`, `chat ...`): returns its error.
    std::string apply(std::string_view line);
    Game& game() { return game_; }

private:
    std::string execute(std::string_view command, std::string_view rest);

    Game& game_;
    std::ostream& out_;
    std::ostream& err_;
    std::string scriptName_;
    Screenshot screenshot_;
    Ticks ticks_;
    Room room_;
    bool ticked_ = false;
    bool recording_ = false;
    bool onlyPlay_ = false;
    bool checked_ = false;
    int failedStatus_ = 2;
};

}  // namespace tt
