// The scene as the page reads it: real JSON whatever the game's text holds,
// and only what changed from one frame to the next.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "forms/game_forms.h"
#include "level/start_layout.h"
#include "web/picture_sizes.h"
#include "web/scene_json.h"

namespace tt::testing {
namespace {

const nlohmann::json& objectNamed(const nlohmann::json& form, std::string_view name) {
    for (const auto& object : form["objects"])
        if (object["name"] == name) return object;
    throw std::invalid_argument("no object " + std::string(name));
}

TEST(SceneJson, AnyTextReachesThePageAsValidJson) {
    Game game(gameForms(), web::SizedPictures::instance());
    game.start();
    game[start::Character].caption = "a\"b\\c\n\x01 \xff end";
    const auto scene = nlohmann::json::parse(web::sceneJson(game));
    EXPECT_FALSE(scene["ended"]);
    ASSERT_EQ(scene["forms"].size(), 1u);
    const auto& main = scene["forms"][0];
    EXPECT_EQ(main["name"], "Main");
    // A byte that is no UTF-8 is the replacement character.
    EXPECT_EQ(objectNamed(main, "Character")["caption"], "a\"b\\c\n\x01 \xef\xbf\xbd end");
}

TEST(SceneJson, AFormThatDidNotChangeComesAsSame) {
    Game game(gameForms(), web::SizedPictures::instance());
    game.start();
    web::SceneFeed feed;
    const auto first = nlohmann::json::parse(feed.changes(game));
    EXPECT_FALSE(first["forms"][0].contains("same"));
    EXPECT_FALSE(first["forms"][0]["dirty"].empty());
    const auto second = nlohmann::json::parse(feed.changes(game));
    EXPECT_EQ(second["forms"][0], (nlohmann::json{{"id", 0}, {"same", true}}));
    game[start::Character].caption = "Rook";
    const auto third = nlohmann::json::parse(feed.changes(game));
    EXPECT_EQ(objectNamed(third["forms"][0], "Character")["caption"], "Rook");
}

}  // namespace
}  // namespace tt::testing
