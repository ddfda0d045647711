/*
 * Runs a text script of commands against a Game, one line at a time. ScriptReader splits the
 * stream into lines and marks a script as a recording from its first line. Driver::run hands each
 * line to runLine, which takes the first word as the command and calls execute. execute finds the
 * command in kCommands, refuses what a recording may not hold, and runs it with a Session bundling
 * the game, output, hooks and the driver's own flags. A failing line is reported with the script
 * name and line number, and the run ends with status 2 for a bad line or 1 for a failed check. A
 * recording must also reach a passing expect. Room hooks can wait on and follow the game, and they
 * feed room lines back in through apply.
 */
#include "script/driver.h"

#include <array>

#include "forms/game_forms.h"
#include "script/expectations.h"
#include "script/limits.h"
#include "script/numbers.h"
#include "script/quote.h"
#include "script/room_lines.h"
#include "script/values.h"
#include "script/words.h"

namespace tt {
namespace {

// The error is written only when no form has the name; callers test the pointer, not the error.
const FormDefinition* formNamed(std::string_view name, std::string& error) {
    const FormDefinition* form = findForm(name);
    if (!form) error = "unknown form " + quote(name);
    return form;
}

// FORM.OBJECT, where OBJECT is any object or menu item of the form.
struct ObjectName {
    const FormDefinition* form = nullptr;
    const ObjectRow* object = nullptr;  // null for a menu item
    std::string_view name;
};

// The text is split at its first dot, so "Main.Ok" gives form "Main" and name "Ok". Objects are
// looked up before menu items, so an object hides a menu item of the same name. The name returned
// is the row's own, not the typed one.
std::optional<ObjectName> objectNamed(std::string_view text, std::string& error) {
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) {
        error = "expected FORM.OBJECT, not " + quote(text);
        return std::nullopt;
    }
    const FormDefinition* form = formNamed(text.substr(0, dot), error);
    if (!form) return std::nullopt;
    const std::string_view name = text.substr(dot + 1);
    if (const ObjectRow* object = findObject(form->layout, name))
        return ObjectName{form, object, object->name};
    if (const MenuRow* menu = findMenu(form->layout, name)) return ObjectName{form, nullptr, menu->name};
    error = "form " + std::string(form->layout.name) + " has no object " + quote(name);
    return std::nullopt;
}

// A menu item (no object row) or an object of another kind is refused. The reference is the form's
// id and the object's index among objects of its kind, as kindIndex counts it.
template <ObjectKind Kind>
std::optional<ObjectRef<Kind>> refNamed(std::string_view text, std::string_view kindName,
                                        std::string& error) {
    const auto named = objectNamed(text, error);
    if (!named) return std::nullopt;
    if (!named->object || named->object->kind != Kind) {
        error = std::string(text) + " is not a " + std::string(kindName);
        return std::nullopt;
    }
    const FormLayout& layout = named->form->layout;
    return ObjectRef<Kind>{layout.id, kindIndex(layout.objects, *named->object)};
}

// Blanks after the expected words are allowed; anything else fails the line with the usage.
bool noMoreWords(std::string_view rest, std::string_view usage, std::string& error) {
    if (trimmed(rest).empty()) return true;
    error = "too many words; usage: " + std::string(usage);
    return false;
}

// What a command works on.
struct Session {
    Game& game;
    std::ostream& out;
    const Driver::Screenshot& screenshot;
    const Driver::Ticks& ticks;
    bool& ticked;       // a tick has run, so the clock period is fixed
    bool& checked;      // an `expect` has found the state it wanted
    int& failedStatus;  // the exit status the failing line gives
    bool recording;     // the script is a recording
};

// Each command takes the rest of its line and returns an error message,
// empty when the line was good.
using Command = std::string (*)(Session&, std::string_view rest);

// No count means one tick, and counts run 0 to 1,000,000,000. A ticks hook takes the whole count
// at once. Otherwise ticking stops early when the game ends.
std::string tick(Session& session, std::string_view rest) {
    std::string error;
    const auto count = tickCount(rest, error);
    if (!count) return error;
    const long long ticks = *count;
    // Set even for a count of zero, so any tick line closes the window for clock.
    session.ticked = true;
    if (session.ticks) {
        session.ticks(ticks);
        return {};
    }
    for (long long i = 0; i < ticks && !session.game.ended(); ++i) session.game.tick();
    return {};
}

// The period a recording was made at; timers already running would measure
// their periods against the wrong clock if it changed later.
std::string clock(Session& session, std::string_view rest) {
    if (session.ticked) return "clock comes before the first tick";
    std::string error;
    const auto period = parseNumber<int>(trimmed(rest), error, kShortestClockMs, kLongestClockMs);
    if (!period) return error;
    session.game.setClockPeriodMs(*period);
    return {};
}

// A malformed expectation comes back as the error and leaves the status at 2; only a mismatch sets
// 1.
std::string expect(Session& session, std::string_view rest) {
    std::string error;
    std::string mismatch = checkExpectations(session.game, rest, error);
    if (!error.empty()) return error;
    if (mismatch.empty()) {
        // checked is what lets a recording end with status 0 in run.
        session.checked = true;
        return {};
    }
    session.failedStatus = 1;
    // A recording checks its state along the way, so where it went wrong
    // is worth saying in game time too.
    if (session.recording) {
        // For example, a period of 50 ms gives 50000; a now() of 1000000 then reports tick 20.
        const Micros period = Micros{session.game.clockPeriodMs()} * 1000;
        mismatch = "at tick " + std::to_string(session.game.now() / period) + ": " + mismatch;
    }
    return mismatch;
}

// click FORM X Y: a click at a pixel of the form's client area.
std::string clickAt(Session& session, std::string_view formName, std::string_view rest) {
    std::string error;
    std::string_view after;
    const std::string_view xText = firstWord(trimmed(rest), after);
    const std::string_view yText = firstWord(trimmed(after), after);
    if (!noMoreWords(after, "click FORM X Y", error)) return error;
    const FormDefinition* form = formNamed(formName, error);
    if (!form) return error;
    const auto x = parseNumber<int>(xText, error);
    if (!x) return error;
    const auto y = parseNumber<int>(yText, error);
    if (!y) return error;
    session.game.clickAt(form->layout.id, *x, *y);
    return {};
}

// A first word with no dot followed by more words is taken as a pixel click: "click Main 10 20"
// goes to clickAt, while "click Main.Ok" names an object.
std::string click(Session& session, std::string_view rest) {
    std::string error;
    std::string_view after;
    const std::string_view word = firstWord(trimmed(rest), after);
    if (word.find('.') == std::string_view::npos && !trimmed(after).empty())
        return clickAt(session, word, after);
    if (!noMoreWords(after, "click FORM.OBJECT", error)) return error;
    const auto named = objectNamed(word, error);
    if (!named) return error;
    // A label or a control other than a button takes no clicks, as in the
    // windows.
    if (const auto target = findClickable(named->form->layout, named->name))
        session.game.click(*target);
    return {};
}

std::string key(Session& session, std::string_view rest) {
    std::string error;
    std::string_view after;
    const std::string_view formName = firstWord(trimmed(rest), after);
    const std::string_view codeText = firstWord(trimmed(after), after);
    if (!noMoreWords(after, "key FORM CODE", error)) return error;
    const FormDefinition* form = formNamed(formName, error);
    if (!form) return error;
    // Key codes outside 0 to 255 fail the line; the range check makes the narrowing cast below
    // lossless.
    const auto code = parseNumber<long long>(codeText, error, 0, 255);
    if (!code) return error;
    session.game.keyDown(form->layout.id, static_cast<std::int16_t>(*code));
    return {};
}

std::string type(Session& session, std::string_view rest) {
    std::string error;
    std::string_view after;
    // The rest after the box's name goes to typeText as it stands, not trimmed.
    const std::string_view word = firstWord(rest, after);
    const auto box = refNamed<ObjectKind::TextBox>(word, "text box", error);
    if (!box) return error;
    session.game.typeText(*box, after);
    return {};
}

std::string scroll(Session& session, std::string_view rest) {
    std::string error;
    std::string_view after;
    const std::string_view word = firstWord(trimmed(rest), after);
    const std::string_view valueText = firstWord(trimmed(after), after);
    if (!noMoreWords(after, "scroll FORM.OBJECT VALUE", error)) return error;
    const auto bar = refNamed<ObjectKind::HScrollBar>(word, "scroll bar", error);
    if (!bar) return error;
    // Any whole number: the bar holds it to its range, as a player's drag.
    const auto value = parseNumber<int>(valueText, error);
    if (!value) return error;
    session.game.scroll(*bar, *value);
    return {};
}

std::string close(Session& session, std::string_view rest) {
    std::string error;
    std::string_view after;
    const std::string_view formName = firstWord(trimmed(rest), after);
    if (!noMoreWords(after, "close FORM", error)) return error;
    const FormDefinition* form = formNamed(formName, error);
    if (!form) return error;
    session.game.closeBox(form->layout.id);
    return {};
}

std::string them(Session& session, std::string_view rest) { return applyThem(session.game, rest); }

std::string chat(Session& session, std::string_view rest) { return applyChat(session.game, rest); }

std::string set(Session& session, std::string_view rest) {
    std::string error;
    std::string_view after;
    const std::string_view word = firstWord(rest, after);
    const auto target = TargetName::parse(word, error);
    if (!target) return error;
    // Only a missing rest is refused. Any rest, even an empty one, is handed to write to judge.
    if (after.data() == nullptr) return "set needs a value: set TARGET VALUE";
    return target->write(session.game, after);
}

std::string print(Session& session, std::string_view rest) {
    std::string_view words = trimmed(rest);
    // Every target is read before anything is printed, so a bad one prints nothing; the first
    // parse error stops the line.
    if (words.empty()) return "print needs at least one TARGET";
    // Every target is checked before anything is printed, so a bad line
    // prints nothing.
    std::string lines;
    while (!words.empty()) {
        std::string_view after;
        const std::string_view word = firstWord(words, after);
        words = trimmed(after);
        std::string error;
        const auto target = TargetName::parse(word, error);
        if (!target) return error;
        const auto value = target->read(session.game);
        // Each target prints as word=value, using the word exactly as typed. For example, a value
        // the game cannot read prints as "<unloaded>".
        lines.append(word).append("=").append(value ? formatValue(*value) : "<unloaded>");
        lines.push_back('\n');
    }
    session.out << lines;
    return {};
}

std::string screenshot(Session& session, std::string_view rest) {
    std::string error;
    std::string_view after;
    const std::string_view formName = firstWord(trimmed(rest), after);
    // The file is the whole trimmed rest, so it may hold blanks.
    const std::string_view file = trimmed(after);
    const FormDefinition* form = formNamed(formName, error);
    if (!form) return error;
    if (file.empty()) return "screenshot needs a FILE";
    if (!session.screenshot) return "screenshots are not available in this build";
    return session.screenshot(session.game, form->layout.id, std::string(file));
}

struct NamedCommand {
    std::string_view name;
    Command run;
    // Whether a recording may hold it: a received recording can only play
    // the game and check where it arrived, never write a file or change
    // the state behind the player's back.
    bool plays;
};

// Looked up in order by exact name. The plays flag is what execute checks for a recording.
constexpr std::array<NamedCommand, 13> kCommands{{
    {"tick", tick, true},
    {"click", click, true},
    {"key", key, true},
    {"type", type, true},
    {"scroll", scroll, true},
    {"close", close, true},
    {"set", set, false},
    {"print", print, false},
    {"screenshot", screenshot, false},
    {"clock", clock, true},
    {"expect", expect, true},
    {"them", them, true},
    {"chat", chat, true},
}};

}  // namespace

// An empty count means one tick; otherwise the range is 0 to 1,000,000,000.
std::optional<long long> tickCount(std::string_view rest, std::string& error) {
    const std::string_view count = trimmed(rest);
    if (count.empty()) return 1;
    return parseNumber<long long>(count, error, 0, 1'000'000'000);
}

Driver::Driver(Game& game, std::ostream& out, std::ostream& err, std::string scriptName,
               Screenshot screenshot)
    : game_(game), out_(out), err_(err), scriptName_(std::move(scriptName)),
      screenshot_(std::move(screenshot)) {}

// The header ends with a clock line, so replaying fixes the period before any tick can.
std::string recordingHeader(std::string_view version, int clockMs, std::string_view date) {
    return std::string(kRecordingFormatMark) + std::to_string(kRecordingFormat) + "\n" +
           std::string(kRecordingMark) + std::string(version) + ", clock period " +
           std::to_string(clockMs) + " ms" + std::string(kRecordedAt) + std::string(date) + "\n" +
           "# Replay with: turnip-trek --headless --recording FILE, or turnip-trek --replay FILE\n" + "clock " +
           std::to_string(clockMs) + "\n";
}

// A format mark alone makes the line a header, even in a format too new or unreadable. The error
// is then set only when a pointer is given. Lines with no format mark count when they hold both
// the recording mark and the recorded-at mark.
bool isRecordingHeader(std::string_view firstLine, std::string* error) {
    if (firstLine.starts_with(kRecordingFormatMark)) {
        const std::string_view format = trimmed(firstLine.substr(kRecordingFormatMark.size()));
        std::string ignored;
        // The parse error text is discarded: an unreadable format is reported by the message below
        // instead.
        const auto number = parseNumber<int>(format, ignored, 1, 1'000'000);
        if (error && (!number || *number > kRecordingFormat))
            *error = "a recording in format " + quote(format) + ", which this game cannot read (it reads " +
                     std::to_string(kRecordingFormat) + " and older)";
        return true;
    }
    return firstLine.starts_with(kRecordingMark) && firstLine.find(kRecordedAt) != std::string_view::npos;
}

// Reads byte by byte from the stream buffer so that no more than kLongestScriptLine is ever held.
// The line number counts every call, End included, and on Bad the message replaces the line.
ScriptReader::Read ScriptReader::next(std::string& line) {
    line.clear();
    ++number_;
    std::streambuf* source = script_.rdbuf();
    for (;;) {
        const int c = source ? source->sbumpc() : std::char_traits<char>::eof();
        if (c == std::char_traits<char>::eof()) {
            if (script_.bad()) {
                line = "cannot read the line";
                return Read::Bad;
            }
            // A last line with no newline still comes back as a line.
            if (line.empty()) return Read::End;
            break;
        }
        if (c == '\n') break;
        // Only so much of an endless line is ever held.
        if (line.size() == kLongestScriptLine) {
            line = "line is longer than 1 MiB";
            return Read::Bad;
        }
        line.push_back(static_cast<char>(c));
    }
    // A byte-order mark some editors put first is no part of the script.
    if (number_ == 1 && line.starts_with("\xef\xbb\xbf")) line.erase(0, 3);
    // One carriage return before the newline is accepted; any other inside the line fails it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find('\r') != std::string::npos) {
        line = "a carriage return inside the line";
        return Read::Bad;
    }
    if (number_ == 1) {
        std::string error;
        // Only the first line decides whether the script is a recording; a bad format there fails
        // the read.
        recording_ = isRecordingHeader(line, &error);
        if (!error.empty()) {
            line = error;
            return Read::Bad;
        }
    }
    return Read::Line;
}

// A blank line or one starting with '#' gives an empty command, and runLine skips it. Otherwise
// the first word after the leading blanks is the command, with rest set to what follows.
std::string_view commandOf(std::string_view line, std::string_view& rest) {
    rest = {};
    const std::string_view content = trimmed(line);
    if (content.empty() || content.front() == '#') return {};
    return firstWord(line.substr(line.find_first_not_of(kBlanks)), rest);
}

int Driver::run(std::istream& script) {
    ScriptReader reader(script);
    std::string line;
    // With onlyPlay_ the rules for recordings hold from before the first line, whatever the header
    // says.
    if (onlyPlay_) readAsRecording(true);
    while (!game_.ended()) {
        const ScriptReader::Read read = reader.next(line);
        if (read == ScriptReader::Read::End) break;
        if (read == ScriptReader::Read::Bad) {
            err_ << scriptName_ << ':' << reader.lineNumber() << ": " << line << '\n';
            return 2;
        }
        // Decided once, after the reader has seen the first line.
        if (reader.lineNumber() == 1) readAsRecording(onlyPlay_ || reader.recording());
        if (!runLine(line, reader.lineNumber())) return failedStatus_;
    }
    if (game_.ended()) out_ << "ended\n";
    out_.flush();
    // A recording cut short before its closing check proves nothing about
    // where the game arrives.
    if (recording_ && !checked_) {
        // The message says whether the game ended or the script ran out first.
        err_ << scriptName_ << ": the recording "
             << (game_.ended() ? "reached the end of the game" : "ended")
             << " without an expect line, so it shows nothing\n";
        return 1;
    }
    return 0;
}

bool Driver::runLine(std::string_view line, int lineNumber) {
    std::string_view rest;
    const std::string_view command = commandOf(line, rest);
    if (command.empty()) return true;
    // Each command starts from status 2, so a failing line counts as a script error unless it sets
    // 1 itself, as expect and await do.
    failedStatus_ = 2;
    const std::string error = execute(command, rest);
    if (!error.empty()) {
        err_ << scriptName_ << ':' << lineNumber << ": " << error << '\n';
        return false;
    }
    // The room's hook runs after every good command and learns whether it was a tick.
    if (room_.after) room_.after(*this, command == "tick");
    return true;
}

std::string Driver::apply(std::string_view line) {
    std::string_view rest;
    const std::string_view command = commandOf(line, rest);
    // The room may send only them and chat lines; anything else is refused without running.
    if (command != "them" && command != "chat") return "not a line of the room's: " + quote(line);
    return execute(command, rest);
}

std::string Driver::execute(std::string_view command, std::string_view rest) {
    // Waiting on a room is no part of the game, and a recording plays alone.
    if (command == "await") {
        // A recording may not wait on a room; the expectations are checked for form before the
        // wait, so a malformed one fails with status 2.
        if (recording_) return "a recording may not hold 'await'";
        if (!room_.await) return "await needs a room: --server HOST:PORT --room CODE";
        std::string malformed;
        checkExpectations(game_, rest, malformed);
        if (!malformed.empty()) return malformed;
        // A wait that fails counts as a failed check (1); one that succeeds puts the status back
        // to 2.
        failedStatus_ = 1;
        // What was printed is out before the wait, for whoever reads it.
        out_.flush();
        const std::string error = room_.await(*this, rest);
        if (error.empty()) failedStatus_ = 2;
        return error;
    }
    for (const NamedCommand& entry : kCommands) {
        if (entry.name != command) continue;
        // set, print, screenshot and await are refused in a recording, and an unknown command is
        // refused everywhere.
        if (recording_ && !entry.plays) return "a recording may not hold " + quote(command);
        Session session{game_, out_, screenshot_, ticks_, ticked_, checked_, failedStatus_, recording_};
        return entry.run(session, rest);
    }
    return "unknown command " + quote(command);
}

}  // namespace tt
