/*
 * Every input goes through pass(), which tells each log the kind of input, hands the input to the
 * game and, only when the game took it, builds the driver line and gives it to each log. settled()
 * then runs the afterInput callback, whether the input was taken or not. Input refused by a
 * hold-back returns before any log hears of it. closeBox is the one method that never checks the
 * hold-back.
 */
#include "script/player_input.h"

#include "forms/game_forms.h"
#include "script/room_lines.h"
#include "shell/form.h"

namespace tt {
namespace {

std::string formName(FormId form) { return std::string(formDefinition(form).layout.name); }

// FORM.OBJECT for the index-th object of a kind, as the driver names it.
std::string objectName(FormId form, ObjectKind kind, std::uint16_t index) {
    // index counts down only over objects of the wanted kind, since the && skips the decrement for
    // other kinds: index 1 passes the first text box and names the second. With too few of that
    // kind the name is FORM.?.
    for (const ObjectRow& spec : formDefinition(form).layout.objects)
        if (spec.kind == kind && index-- == 0) return formName(form) + "." + std::string(spec.name);
    return formName(form) + ".?";
}

// A driver line ends at its line break, so a line break pasted into a text
// box is recorded as a blank.
std::string oneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}

// The game's codes of Shift, Control and Alt, which reach it alone as they
// are pressed on the way to another key.
bool isModifier(std::int16_t code) { return code >= 16 && code <= 18; }

}  // namespace

// Runs the refresh callback on every path, so the windows are redrawn even after a refused input.
bool PlayerInput::settled(bool taken) const {
    if (afterInput_) afterInput_();
    return taken;
}

template <typename Apply, typename Line>
bool PlayerInput::pass(InputKind kind, Apply apply, Line line) {
    // Logs hear beforeInput even when the game then refuses the input and inputTaken never
    // follows.
    for (InputLog* log : logs_) log->beforeInput(kind);
    if (!apply()) return settled(false);
    // The driver line is built only when some log will hear it.
    if (!logs_.empty()) {
        const std::string taken = line();
        for (InputLog* log : logs_) log->inputTaken(taken);
    }
    return settled(true);
}

bool PlayerInput::click(ClickRef target) {
    if (heldBack_) return settled(false);
    return pass(InputKind::Click, [&] { return game_.click(target); }, [&] {
        return "click " + formName(target.form) + "." +
               std::string(clickableName(formDefinition(target.form).layout, target));
    });
}

bool PlayerInput::keyDown(FormId form, std::int16_t code) {
    // The callback is taken out before it is called, so it runs at most once. The key then reaches
    // the game only if the callback cleared paused_.
    if (paused_ && firstKey_ && !heldBack_ && form == FormId::Play && !isModifier(code))
        std::exchange(firstKey_, nullptr)();
    if (heldBack_ || paused_) return settled(false);
    return pass(InputKind::Key, [&] { return game_.keyDown(form, code); },
                [&] { return "key " + formName(form) + " " + std::to_string(code); });
}

bool PlayerInput::typeText(TextBoxRef box, std::string_view text) {
    if (heldBack_) return settled(false);
    return pass(InputKind::Typing, [&] { return game_.typeText(box, text); }, [&] {
        return "type " + objectName(box.form, ObjectKind::TextBox, box.index) + " " +
               oneLine(text);
    });
}

bool PlayerInput::scroll(ScrollBarRef bar, int value) {
    if (heldBack_) return settled(false);
    return pass(InputKind::Scroll, [&] { return game_.scroll(bar, value); }, [&] {
        return "scroll " + objectName(bar.form, ObjectKind::HScrollBar, bar.index) + " " +
               std::to_string(value);
    });
}

void PlayerInput::typingSettled() {
    for (InputLog* log : logs_) log->typingSettled();
}

bool PlayerInput::roomLine(std::string_view line) {
    if (heldBack_) return settled(false);
    // A room line counts as taken when applyRoomLine returns no error text, and it is logged
    // exactly as given.
    return pass(InputKind::Room, [&] { return applyRoomLine(game_, line).empty(); },
                [&] { return std::string(line); });
}

// Has no hold-back check, so close boxes keep working during a replay.
bool PlayerInput::closeBox(FormId form) {
    return pass(InputKind::CloseBox, [&] { return game_.closeBox(form); }, [&] { return "close " + formName(form); });
}

}  // namespace tt
