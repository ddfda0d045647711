// The page's keys through the bindings the windows keep too: a press by the
// browser's name of its place, the Controls panel's binding with swaps and
// refusals, and the page's keep read back.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "web/page_api.h"

namespace {

nlohmann::json meaning(const char* code, int held = 0, int typed = -1, bool onPlayField = true) {
    return nlohmann::json::parse(tt_key_meaning(code, held, typed, onPlayField ? 1 : 0));
}

nlohmann::json bound(const char* action, int slot, const char* code, int held = 0) {
    return nlohmann::json::parse(tt_bindings_bind(action, slot, code, held));
}

class PageKeys : public ::testing::Test {
protected:
    void SetUp() override { tt_bindings_preset("classic"); }
    void TearDown() override { tt_bindings_preset("classic"); }
};

TEST_F(PageKeys, APressMeansWhatItsPlaceIsBoundTo) {
    const struct {
        const char* code;
        int held;
        int typed;
        bool onPlayField;
        nlohmann::json meant;
    } cases[] = {
        {"ArrowLeft", 0, 37, true, {{"game", 37}}},
        {"KeyZ", 0, 90, true, {{"game", 90}}},
        {"KeyZ", 1, 90, true, {{"game", 90}}},           // Ctrl held: the key is tried alone
        {"KeyQ", 0, 81, true, {{"game", 81}}},           // bound to nothing: its own code
        {"KeyP", 0, 80, true, {{"window", "pause"}}},
        {"KeyP", 0, 80, false, {{"game", 80}}},          // pause is the play field's key
        {"Equal", 1, -1, false, nlohmann::json{{"window", "zoom-in"}}},
        {"F12", 0, 123, true, {{"window", "screenshot"}}},
        {"Nowhere", 0, -1, true, nlohmann::json::object()},
    };
    for (const auto& c : cases) EXPECT_EQ(meaning(c.code, c.held, c.typed, c.onPlayField), c.meant) << c.code;
}

TEST_F(PageKeys, APresetBindsByPlace) {
    tt_bindings_preset("left-hand");
    EXPECT_EQ(meaning("KeyA", 0, 65), (nlohmann::json{{"game", 37}}));
    EXPECT_EQ(meaning("KeyW", 0, 87), (nlohmann::json{{"game", 38}}));
    // The classic keys' own codes are the game's: unbound, they send nothing.
    EXPECT_EQ(meaning("KeyE", 0, 69), (nlohmann::json{{"game", 32}}));
    EXPECT_EQ(meaning("ArrowLeft", 0, 37), (nlohmann::json{{"game", 37}}));
    EXPECT_STREQ(tt_bindings_preset("sideways"), "There is no such preset.");
}

TEST_F(PageKeys, AKeyBoundElsewhereChangesPlacesAndAKeptKeyIsRefused) {
    const auto taken = bound("jump", 0, "Space");
    EXPECT_TRUE(taken["bound"]);
    EXPECT_EQ(taken["said"], "Space is for jump now. It was for pull, throw, lift, which has Z instead.");
    EXPECT_EQ(meaning("Space", 0, 32), (nlohmann::json{{"game", 90}}));
    EXPECT_EQ(meaning("KeyZ", 0, 90), (nlohmann::json{{"game", 32}}));
    const std::string before = tt_bindings_kept();
    for (const char* kept : {"KeyM", "F1", "F2", "Escape", "Nowhere"}) {
        EXPECT_FALSE(bound("jump", 0, kept)["bound"]) << kept;
        EXPECT_EQ(tt_bindings_kept(), before);
    }
    EXPECT_TRUE(bound("jump", 1, "F1", 1)["bound"]);  // Ctrl+F1 is free
}

TEST_F(PageKeys, KeptKeysComeBackAndBadOnesChangeNothing) {
    bound("jump", 0, "KeyJ");
    const std::string kept = tt_bindings_kept();
    tt_bindings_preset("classic");
    EXPECT_STREQ(tt_bindings_restore(kept.c_str()), "");
    EXPECT_EQ(meaning("KeyJ", 0, 74), (nlohmann::json{{"game", 90}}));
    for (const char* bad : {"{not json", "[1]", R"({"fly": ["0:0:0", "0:0:0"]})", R"({"jump": ["52:0:0"]})",
                            R"({"jump": ["x", "0:0:0"]})", R"({"jump": ["52:0:1", "0:0:0"]})"}) {
        EXPECT_STRNE(tt_bindings_restore(bad), "") << bad;
        EXPECT_EQ(tt_bindings_kept(), kept) << bad;
    }
}

}  // namespace
