// Every picture a layout names is in the program, at the size the layout
// gives it, and the pictures that are one bitmap share their pixels. The
// core tests stand in pictures of the layouts' sizes for these.

#include <gtest/gtest.h>

#include "desktop/paint/picture_library.h"
#include "forms/game_forms.h"
#include "tests/core/game_fixture.h"

namespace tt {
namespace {

// Each call returns the same library from EmbeddedPictures::instance(), so every test here reads
// one set of loaded pictures.
const EmbeddedPictures& pictures() { return EmbeddedPictures::instance(); }

TEST(Pictures, AllLoad) {
    // An empty problems() list means every picture loaded. The count of 140 then pins how many
    // names all() holds, so adding or dropping a picture has to change this number too.
    EXPECT_EQ(pictures().problems(), std::vector<std::string>{});
    EXPECT_EQ(pictures().all().size(), 140u);
}

// Walks every form by casting each index below kFormCount to a FormId. A form's icon must be a
// kIconPixels square, and an Image object that names a picture must be as wide in twips as the
// picture's pixels times kTwipsPerPixel.
TEST(Pictures, EveryNameALayoutUsesResolvesAtTheLayoutSize) {
    for (int i = 0; i < kFormCount; ++i) {
        const FormLayout& layout = formDefinition(static_cast<FormId>(i)).layout;
        if (!layout.icon.empty()) {
            const Picture* icon = pictures().find(layout.icon);
            ASSERT_TRUE(icon) << layout.icon;
            EXPECT_EQ(icon->width, testing::LayoutPictures::kIconPixels);
            EXPECT_EQ(icon->height, testing::LayoutPictures::kIconPixels);
        }
        for (const ObjectRow& spec : layout.objects) {
            // Other kinds of object and images with empty content name no picture, so there is
            // nothing to look up.
            if (spec.kind != ObjectKind::Image || spec.content.empty()) continue;
            // Puts "Form.Object" into any failure below, so a wrong size points at the object that
            // gives it.
            SCOPED_TRACE(std::string(layout.name) + "." + std::string(spec.name));
            const Picture* picture = pictures().find(spec.content);
            // An assertion rather than an expectation: the size checks below read through the
            // pointer, so the test stops at the first name that finds nothing.
            ASSERT_TRUE(picture) << spec.content;
            EXPECT_EQ(picture->width * kTwipsPerPixel, spec.width);
            EXPECT_EQ(picture->height * kTwipsPerPixel, spec.height);
        }
    }
}

// The core tests run on stand-ins made from the layouts: one for every
// picture of the program, of the same size.
TEST(Pictures, TheCoreTestsStandInsMatchThemOneForOne) {
    const PictureLibrary& standIns = testing::LayoutPictures::instance();
    for (const auto& [name, picture] : pictures().all()) {
        SCOPED_TRACE(name);
        const Picture* standIn = standIns.find(name);
        ASSERT_TRUE(standIn);
        EXPECT_EQ(standIn->width, picture.width);
        EXPECT_EQ(standIn->height, picture.height);
    }
}

TEST(Pictures, TheSamePictureUnderTwoNamesIsOneBitmap) {
    const std::pair<const char*, const char*> same[] = {
        {"FennelJumpRight", "FennelWalkRight"},
        {"FennelJumpLeft", "FennelWalkLeft"},
        {"CloverHoldMoveRight", "CloverHoldRight"},
        {"CloverHoldMoveLeft", "CloverHoldLeft"},
    };
    for (const auto& [first, second] : same) {
        ASSERT_TRUE(pictures().find(first) && pictures().find(second));
        // Both names must give equal pixels, while the check below shows each Picture still
        // carries the name it was looked up by.
        EXPECT_EQ(pictures().find(first)->pixels, pictures().find(second)->pixels);
        EXPECT_EQ(pictures().find(first)->name, first);  // each keeps its own name
    }
    // The left- and right-facing pictures must not give the same pixels.
    EXPECT_NE(pictures().find("EmberRight")->pixels, pictures().find("EmberLeft")->pixels);
}

TEST(Pictures, OnlyTheDoorAndTheOpaquePicturesHaveNoTransparentPixels) {
    const Picture* door = pictures().find("Door");
    ASSERT_TRUE(door);
    // The top byte of a pixel is its alpha, as the Sky value below shows, so 0xFF there means
    // fully opaque.
    for (std::uint32_t pixel : *door->pixels) ASSERT_EQ(pixel >> 24, 0xFFu);
    const Picture* sky = pictures().find("Sky");
    ASSERT_TRUE(sky);
    // 0xFF3FBFFF splits into alpha FF and then 3F, BF, FF, which are 63, 191, 255. Every Sky pixel
    // must be that one opaque colour.
    for (std::uint32_t pixel : *sky->pixels) ASSERT_EQ(pixel, 0xFF3FBFFFu);  // RGB 63, 191, 255
}

class PicturesInPlay : public testing::GameTest {
protected:
    PicturesInPlay() : GameTest(EmbeddedPictures::instance()) {}
};

TEST_F(PicturesInPlay, TheBankAndThePlayFieldShowTheirPicturesByName) {
    // Before any tick the GX form is not loaded, so its property reads "<unloaded>", while the
    // play field's images already report their picture names.
    EXPECT_EQ(drive("click Main.Command1\nprint GX.EmberRight.Width Play.Enemy1.Picture "
                    "Play.Log.Picture Play.Plant2.Picture Play.Image2.Picture Play.Ladder.Picture"),
              "GX.EmberRight.Width=<unloaded>\nPlay.Enemy1.Picture=MaskerLeft1\n"
              "Play.Log.Picture=Image1\nPlay.Plant2.Picture=plant\nPlay.Image2.Picture=Door\n"
              "Play.Ladder.Picture=Ladder\n");
    // drive() carries on from the state above. After two ticks GX is loaded, and You shows
    // EmberRight at the same 225 width the bank reports.
    EXPECT_EQ(drive("tick 2\nprint GX.EmberRight.Width Play.You.Picture Play.You.Width"),
              "GX.EmberRight.Width=225\nPlay.You.Picture=EmberRight\nPlay.You.Width=225\n");
}

}  // namespace
}  // namespace tt
