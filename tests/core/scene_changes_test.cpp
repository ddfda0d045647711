// What a front end learns of a changed scene: exactly the boxes to repaint.

#include <gtest/gtest.h>

#include <functional>

#include "level/play_layout.h"
#include "shell/scene_changes.h"
#include "tests/core/game_fixture.h"

namespace tt {
namespace {

// Before each test the game is in play with the enemy held still. One extra tick gives the hero
// its picture, and a first look means later looks report only what changed from then on.
class SceneChanges : public testing::PlayTest {
protected:
    SceneChanges() {
        play();
        game.tick();  // the hero has its picture
        watch.look(field());
    }
    const FormObjects& field() { return *game.loaded(FormId::Play); }
    PixelBox boxOf(ImageRef ref) {
        const Image& image = game[ref];
        return pixelBox(image.left, image.top, image.width(), image.height());
    }

    SceneWatch watch{formDefinition(FormId::Play).layout};
};

// A fresh watch's first look reports the whole client area in pixels as a single box. A second
// look with nothing changed reports nothing. After forget, the next look is whole again.
TEST_F(SceneChanges, TheFirstLookIsTheWholeClientAreaAndAStillSceneIsNothing) {
    SceneWatch fresh{formDefinition(FormId::Play).layout};
    const FormLayout& layout = formDefinition(FormId::Play).layout;
    EXPECT_EQ(fresh.look(field()),
              (std::vector<PixelBox>{{0, 0, toPixels(layout.clientWidth),
                                      toPixels(layout.clientHeight)}}));
    EXPECT_TRUE(fresh.look(field()).empty());
    fresh.forget();
    EXPECT_EQ(fresh.look(field()).size(), 1u);
}

TEST_F(SceneChanges, EachChangeGivesThePlacesBeforeAndAfter) {
    // What happens to the hero, and whether its box after the change is
    // repainted beside the one before.
    struct Case {
        const char* what;
        std::function<void(Image&)> change;
        bool newPlaceToo;
    };
    const Picture* other = game.picture("EmberLeft");
    const Case cases[] = {
        {"a step right", [](Image& you) { you.left += 15; }, true},
        {"a climb up", [](Image& you) { you.top -= 30; }, true},
        {"hidden", [](Image& you) { you.visible = false; }, false},
        {"another picture", [other](Image& you) { you.setPicture(other); }, true},
        {"gone far past the edge", [](Image& you) { you.left = 1e9f; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image saved = you();
        const PixelBox before = boxOf(play::You);
        c.change(you());
        // The old box is always repainted. The new box is added only when the case leaves
        // something drawn there and it differs from the old one. A hidden hero and one far past
        // the edge leave nothing to draw.
        std::vector<PixelBox> expected{before};
        const PixelBox after = boxOf(play::You);
        if (c.newPlaceToo && after != before) expected.push_back(after);
        EXPECT_EQ(watch.look(field()), expected);
        // The hero is put back and looked at again, so that the next case starts with no change
        // pending.
        you() = saved;
        watch.look(field());
    }
    // Less than a pixel is no change on the screen.
    you().left += 1;
    EXPECT_TRUE(watch.look(field()).empty());
}

// The caption changes while the label keeps its place and size. So the look after "hello" and the
// look after "hello!" both give the same single box: the label's whole box, not the extent of its
// text.
TEST_F(SceneChanges, ACaptionThatChangesInPlaceRepaintsItsBoxOnce) {
    Label& line = game[play::YouSay];
    line.caption = "hello";
    const auto first = watch.look(field());
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], pixelBox(line.left, line.top, line.width, line.height));
    line.caption = "hello!";
    EXPECT_EQ(watch.look(field()), first);
    EXPECT_TRUE(watch.look(field()).empty());
}

// The enemy's walk timer is turned on again. On each tick that moved the enemy, both its old and
// its new box must be among the changes. Ticks where it stood still are skipped. More than 10
// moves shows that the check really ran.
TEST_F(SceneChanges, PlayFindsTheEnemyWhereverItWalks) {
    game[play::En1].setEnabled(true);
    int moves = 0;
    for (int i = 0; i < 200; ++i) {
        const PixelBox before = boxOf(play::Enemy1);
        game.tick();
        const auto changed = watch.look(field());
        if (before == boxOf(play::Enemy1)) continue;
        ++moves;
        const auto has = [&](PixelBox box) {
            return std::find(changed.begin(), changed.end(), box) != changed.end();
        };
        EXPECT_TRUE(has(before)) << i;
        EXPECT_TRUE(has(boxOf(play::Enemy1))) << i;
    }
    EXPECT_GT(moves, 10);
}

}  // namespace
}  // namespace tt
