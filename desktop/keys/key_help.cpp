/*
 * Builds the keys panel's two lists from the current bindings. Each row names a fixed key or one
 * or two actions, and keysOf turns it into text through keyLabel. Pairs show only the main keys
 * joined with " / ", and a single action may add its alternate after a comma. A single action with
 * no key shows "(none)".
 */
#include "desktop/keys/key_help.h"

#include <array>
#include <string_view>

#include "desktop/keys/key_bindings.h"
#include "desktop/keys/key_labels.h"

namespace tt {
namespace {

// One row of help: the keys of one action, or of two that go together
// ("A / D"), or a fixed key.
struct HelpRow {
    std::string_view does;
    std::optional<KeyAction> first;
    std::optional<KeyAction> second = std::nullopt;
    std::string_view fixed = {};
    // A lone action is shown with its alternate key too.
    bool withAlternate = false;
};

// Row order is the order the lines are shown; every row without fixed text sets first, which
// keysOf dereferences.
constexpr std::array kGameRows{
    HelpRow{"walk", KeyAction::WalkLeft, KeyAction::WalkRight},
    HelpRow{"jump", KeyAction::Jump, std::nullopt, {}, true},
    HelpRow{"climb", KeyAction::ClimbUp, KeyAction::ClimbDown},
    HelpRow{"pull, throw, lift", KeyAction::Act, std::nullopt, {}, true},
    HelpRow{"game speed", std::nullopt, std::nullopt, "F1"},
    HelpRow{"pause and resume", KeyAction::Pause, std::nullopt, {}, true},
    HelpRow{"sound on / off", std::nullopt, std::nullopt, "M"},
};

constexpr std::array kWindowRows{
    HelpRow{"fullscreen", KeyAction::FullScreen, std::nullopt, {}, true},
    HelpRow{"leave fullscreen", std::nullopt, std::nullopt, "Esc"},
    HelpRow{"this panel", KeyAction::KeysPanel, std::nullopt, {}, true},
    HelpRow{"screenshot", KeyAction::Screenshot, std::nullopt, {}, true},
    HelpRow{"zoom in / out", KeyAction::ZoomIn, KeyAction::ZoomOut},
    HelpRow{"fit to the screen", KeyAction::ZoomFit},
    HelpRow{"choose the keys", std::nullopt, std::nullopt, "F2"},
};

std::string label(const KeyBindings& bindings, KeyAction action, int slot) {
    // toStdString gives UTF-8; an unbound slot gives an empty string.
    return keyLabel(bindings.key(action, slot)).toStdString();
}

std::string keysOf(const KeyBindings& bindings, const HelpRow& row) {
    // Fixed text wins over any action.
    if (!row.fixed.empty()) return std::string(row.fixed);
    std::string keys = label(bindings, *row.first, 0);
    if (row.second) return keys + " / " + label(bindings, *row.second, 0);
    // E.g. Jump bound to Z and W gives "Z, W"; with no alternate it stays "Z".
    if (const std::string alternate = label(bindings, *row.first, 1); row.withAlternate && !alternate.empty())
        keys += ", " + alternate;
    return keys.empty() ? "(none)" : keys;
}

template <std::size_t Count>
std::vector<KeyHelp> help(const KeyBindings& bindings, const std::array<HelpRow, Count>& rows) {
    std::vector<KeyHelp> lines;
    for (const HelpRow& row : rows) lines.push_back({keysOf(bindings, row), std::string(row.does)});
    return lines;
}

}  // namespace

std::vector<KeyHelp> gameKeyHelp(const KeyBindings& bindings) { return help(bindings, kGameRows); }
std::vector<KeyHelp> windowKeyHelp(const KeyBindings& bindings) { return help(bindings, kWindowRows); }

}  // namespace tt
