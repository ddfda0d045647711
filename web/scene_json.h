#pragma once

// The shown forms as the page draws them, in JSON: each form's size, colour,
// menus and objects in z-order (topmost first), in whole game pixels.

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>

#include "shell/game.h"
#include "shell/scene_changes.h"

namespace tt::web {

std::string sceneJson(const Game& game);

// A value as the page reads it, written with nlohmann/json.
std::string pageJson(const nlohmann::json& value);

// The scene as the page draws it frame by frame: of each shown form, only
// what changed since the page last asked. A form that changed comes whole,
// with the boxes of game pixels its canvas must draw again ("dirty"; all
// of it the first time it is shown); one that did not comes as its id and
// "same". Every frame would otherwise build, send and parse every object.
class SceneFeed {
public:
    std::string changes(const Game& game);

private:
    struct Seen {
        std::optional<SceneWatch> watch;
        nlohmann::json form;
    };
    nlohmann::json formChanges(const Game& game, FormId id);

    std::array<Seen, kFormCount> seen_;
};

}  // namespace tt::web
