// The player's own keys in the page, through the bindings every front end
// keeps (bindings/): the page passes a press as the browser names its place
// (KeyboardEvent.code) and is told what it means; the Controls panel binds
// keys and presets here and keeps the text this gives it. Part of the page's
// C API (page_api.h).

#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bindings/key_bindings.h"
#include "bindings/key_places.h"
#include "web/page_api.h"
#include "web/scene_json.h"

namespace {

tt::KeyBindings bindings = tt::KeyBindings::preset(tt::KeyPreset::Classic);
std::string returned;

const char* give(std::string text) {
    returned = std::move(text);
    return returned.c_str();
}

std::string lowered(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The page's held keys (1 Ctrl, 2 Alt, 4 Meta) as the bindings keep them.
int heldKeys(int held) {
    return (held & 1 ? tt::kCtrlHeld : 0) | (held & 2 ? tt::kAltHeld : 0) | (held & 4 ? tt::kMetaHeld : 0);
}

bool isModifierPlace(std::string_view code) {
    for (std::string_view modifier : {"ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight", "AltLeft", "AltRight",
                                      "MetaLeft", "MetaRight"})
        if (code == modifier) return true;
    return false;
}

tt::BoundKey pressed(const char* code, int held) {
    const std::string_view place = code ? code : "";
    return tt::pressedKey(tt::placeOfCode(place).value_or(0), 0, heldKeys(held), isModifierPlace(place));
}

// Keys with a meaning of their own that no action may take, as the desktop's
// Controls window refuses them; what they are kept for, or nothing.
std::string keptFor(const tt::BoundKey& key) {
    const std::string_view code = tt::codeOfPlace(key.scanCode);
    if (code == "Escape") return "Escape keeps the old key";
    if (key.modifiers & tt::kCtrlHeld) return {};
    if (code == "F1") return "F1 opens the game's settings";
    if (code == "F2") return "F2 opens this window";
    if (code == "KeyM") return "M turns the sound on and off";
    return {};
}

bool isWindowAction(tt::KeyAction action) { return !tt::gameKeyCode(action); }

// The zoom's keys work on every window; the others' on the play field.
bool worksOn(tt::KeyAction action, bool onPlayField) {
    using tt::KeyAction;
    return onPlayField || action == KeyAction::ZoomIn || action == KeyAction::ZoomOut || action == KeyAction::ZoomFit;
}

}  // namespace

extern "C" {

// What a press means: {"window": ACTION} for a window's own key (the
// action's name, see kKeyActions), else {"game": CODE} for the key code the
// game gets, or {} for nothing. `typed` is the game's code for the key as it
// types, or -1; `held` is 1 for Ctrl, 2 for Alt, 4 for Meta, added up.
EMSCRIPTEN_KEEPALIVE const char* tt_key_meaning(const char* code, int held, int typed, int onPlayField) {
    const tt::BoundKey key = pressed(code, held);
    if (const auto action = bindings.actionOf(key); action && isWindowAction(*action)) {
        if (worksOn(*action, onPlayField != 0))
            return give(tt::web::pageJson({{"window", tt::keyActionRow(*action).name}}));
    }
    const auto typedCode = typed >= 0 && typed < 256 ? std::optional<std::int16_t>(typed) : std::nullopt;
    const auto game = tt::gameKeyOf(bindings, key, typedCode);
    return give(game ? tt::web::pageJson({{"game", *game}}) : "{}");
}

// The bindings for the Controls panel and the keys panel: each action's
// name, label and its two keys' names, and the presets.
EMSCRIPTEN_KEEPALIVE const char* tt_bindings() {
    nlohmann::json rows = nlohmann::json::array();
    for (const tt::KeyActionRow& row : tt::kKeyActions) {
        nlohmann::json keys = nlohmann::json::array();
        for (int slot = 0; slot < tt::KeyBindings::kSlots; ++slot) {
            const tt::BoundKey& key = bindings.key(row.action, slot);
            keys.push_back({{"label", tt::placeLabel(key)}, {"code", tt::codeOfPlace(key.scanCode)}});
        }
        rows.push_back({{"action", row.name}, {"label", row.label}, {"game", !isWindowAction(row.action)},
                        {"keys", std::move(keys)}});
    }
    nlohmann::json presets = nlohmann::json::array();
    for (const tt::KeyPresetRow& preset : tt::kKeyPresets)
        presets.push_back({{"name", preset.name}, {"label", preset.label}});
    return give(tt::web::pageJson({{"rows", std::move(rows)}, {"presets", std::move(presets)}}));
}

// The bindings as the page keeps them: {ACTION: [KEY, KEY], ...}, each key
// as bindings/ writes it.
EMSCRIPTEN_KEEPALIVE const char* tt_bindings_kept() {
    nlohmann::json kept = nlohmann::json::object();
    for (const tt::KeyActionRow& row : tt::kKeyActions)
        kept[std::string(row.name)] = {tt::keyText(bindings.key(row.action, 0)), tt::keyText(bindings.key(row.action, 1))};
    return give(kept.dump());
}

// Bindings the page kept; returns "" when they were taken, or what is wrong
// with them, and then nothing changes. An action they leave out keeps its key.
EMSCRIPTEN_KEEPALIVE const char* tt_bindings_restore(const char* kept) {
    const nlohmann::json read = nlohmann::json::parse(kept ? kept : "", nullptr, false);
    if (!read.is_object()) return give("they are not a set of keys");
    tt::KeyBindings restored = tt::KeyBindings::preset(tt::KeyPreset::Classic);
    for (const auto& [name, keys] : read.items()) {
        const auto action = tt::keyActionNamed(name);
        if (!action) return give("no action is called " + name);
        if (!keys.is_array() || keys.size() != tt::KeyBindings::kSlots) return give(name + " has no two keys");
        for (int slot = 0; slot < tt::KeyBindings::kSlots; ++slot) {
            const auto& text = keys[static_cast<std::size_t>(slot)];
            const auto key = text.is_string() ? tt::keyFromText(text.get<std::string>()) : std::nullopt;
            if (!key) return give(name + " has a key that is no key");
            restored.bind(*action, slot, *key);
        }
    }
    bindings = restored;
    return give("");
}

// One of the presets by name; returns what the Controls panel says.
EMSCRIPTEN_KEEPALIVE const char* tt_bindings_preset(const char* name) {
    const std::string_view wanted = name ? name : "";
    for (const tt::KeyPresetRow& preset : tt::kKeyPresets)
        if (preset.name == wanted) {
            bindings = tt::KeyBindings::preset(preset.preset);
            return give(std::string(preset.label) + " keys.");
        }
    return give("There is no such preset.");
}

// Binds the key at the browser's place `code`, with the keys `held`, to an
// action's main (0) or alternate (1) slot. Returns {"bound": true|false,
// "said": WORDS}: a key kept for something else is refused and changes
// nothing.
EMSCRIPTEN_KEEPALIVE const char* tt_bindings_bind(const char* action, int slot, const char* code, int held) {
    const auto chosen = tt::keyActionNamed(action ? action : "");
    const tt::BoundKey key = pressed(code, held);
    const auto refuse = [](const std::string& said) {
        return give(tt::web::pageJson({{"bound", false}, {"said", said}}));
    };
    if (!chosen || slot < 0 || slot >= tt::KeyBindings::kSlots) return refuse("There is no such key to set.");
    if (key.empty()) return refuse("That key has no place the game knows; press another key, or Escape.");
    if (const std::string kept = keptFor(key); !kept.empty()) return refuse(kept + "; press another key, or Escape.");
    const std::string old = tt::placeLabel(bindings.key(*chosen, slot));
    const auto movedFrom = bindings.bind(*chosen, slot, key);
    std::string said = tt::placeLabel(key) + " is for " + lowered(tt::keyActionRow(*chosen).label) + " now.";
    if (movedFrom && *movedFrom != *chosen)
        said += " It was for " + lowered(tt::keyActionRow(*movedFrom).label) + ", which has " +
                (old.empty() ? "no key" : old) + " instead.";
    return give(tt::web::pageJson({{"bound", true}, {"said", said}}));
}

}  // extern "C"
