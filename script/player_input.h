#pragma once

// The one place where the front end hands the player's input to the game.
// The windows' clicks, menu items, keys (auto-repeats included), typed text,
// scroll moves and close boxes all come through here, and so does any other
// way of playing, so that a recording sees every input the game took and a
// replay can hold the player's own input back while it plays.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "script/form_input.h"
#include "shell/game.h"

namespace tt {

// The kinds of input the game takes.
enum class InputKind { Click, Key, Typing, Scroll, CloseBox, Room };

// Hears of each input the game is given, as the driver line that repeats it.
class InputLog {
public:
    virtual ~InputLog() = default;
    // Just before an input reaches the game, while the state is still the
    // one it arrives in.
    virtual void beforeInput(InputKind kind) = 0;
    // After the game took an input.
    virtual void inputTaken(const std::string& driverLine) = 0;
    // A text box was left, so what was typed into it has settled.
    virtual void typingSettled() {}
};

class PlayerInput final : public FormInput {
public:
    explicit PlayerInput(Game& game) : game_(game) {}

    // Each returns whether the game took the input: false, changing nothing,
    // when the form is not shown, a modal form blocks it, or a replay holds
    // the player's input back.
    bool click(ClickRef target) override;
    bool keyDown(FormId form, std::int16_t code) override;
    bool typeText(TextBoxRef box, std::string_view text) override;
    bool scroll(ScrollBarRef bar, int value) override;
    // The close boxes always work, a replay or not.
    bool closeBox(FormId form) override;
    // A line of the room's (`them ...`, `chat ...`), recorded as it is. A
    // replay holds the room back as it holds the player.
    bool roomLine(std::string_view line);
    void typingSettled() override;
    // Runs after every input, taken or not, so that the windows show the
    // game's state again (a scroll bar the game did not let move, say).
    void afterInput(std::function<void()> then) { afterInput_ = std::move(then); }

    // Every log hears of every input: a recording asked for and the session
    // kept may both be written.
    void addLog(InputLog* log) { logs_.push_back(log); }
    void removeLog(InputLog* log) { std::erase(logs_, log); }
    void holdBack(bool held) { heldBack_ = held; }
    bool heldBack() const { return heldBack_; }
    // A paused game takes no key-downs; the rest of the windows work on.
    void setPaused(bool paused) { paused_ = paused; }
    // While the game is paused for the player's first key, the first
    // key-down for the play field from the keyboard or a controller (Shift,
    // Control or Alt alone aside) runs `started`, which ends the pause, and
    // goes on to the game. nullptr stops waiting.
    void waitForFirstKey(std::function<void()> started) { firstKey_ = std::move(started); }

private:
    template <typename Apply, typename Line>
    bool pass(InputKind kind, Apply apply, Line line);

    bool settled(bool taken) const;

    Game& game_;
    std::function<void()> afterInput_;
    std::vector<InputLog*> logs_;
    bool heldBack_ = false;
    bool paused_ = false;
    std::function<void()> firstKey_;
};

}  // namespace tt
