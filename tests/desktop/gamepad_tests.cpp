// Game controllers: the repeat of a held direction, the stick's dead zone,
// what each window makes of the buttons, and SDL's virtual controllers played
// through the real input path, plugged in and out.

#include <SDL.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/game_forms.h"
#include "level/play_layout.h"
#include "level/characters.h"
#include "desktop/gamepad/direction_repeat.h"
#include "desktop/gamepad/gamepads.h"
#include "desktop/gamepad/stick_and_pad.h"
#include "level/start_layout.h"
#include "tests/desktop/window_fixture.h"

namespace tt::testing {
namespace {

using Millis = DirectionRepeat::Millis;

// The key-downs a repeat hands out while a direction is held from 0 to `until`,
// polled every millisecond.
std::vector<Millis> repeatsUntil(DirectionRepeat& repeat, Millis from, Millis until) {
    // Polls once per millisecond from `from` through `until` inclusive and keeps each time `due`
    // answers a direction. With a press at 0 and timing 500/33, polling 0 to 600 gives 500, 533,
    // 566 and 599, since 632 falls past the end.
    std::vector<Millis> times;
    for (Millis now = from; now <= until; ++now)
        if (repeat.due(now)) times.push_back(now);
    return times;
}

// With delay 500 and rate 33, the first repeat comes 500 ms after the press and each later one 33
// ms after the one before.
TEST(DirectionRepeat, FirstRepeatAfterTheDelayThenAtTheRateUntilLetGo) {
    DirectionRepeat repeat(500, 33);
    repeat.press(PadControl::Right, 0);
    EXPECT_EQ(repeatsUntil(repeat, 0, 600), (std::vector<Millis>{500, 533, 566, 599}));
    repeat.release(PadControl::Right, 610);
    EXPECT_TRUE(repeatsUntil(repeat, 610, 2000).empty());
}

// Right, pressed at 100, is the newest, so it repeats first at 100 + 500 = 600 and again at 633.
TEST(DirectionRepeat, TheNewestDirectionRepeatsAndAnOlderOneTakesOverAfterADelay) {
    DirectionRepeat repeat(500, 33);
    repeat.press(PadControl::Up, 0);
    repeat.press(PadControl::Right, 100);
    EXPECT_EQ(repeat.due(600), PadControl::Right);
    repeat.release(PadControl::Up, 610);  // not the one repeating: no change
    EXPECT_EQ(repeat.due(633), PadControl::Right);
    repeat.press(PadControl::Up, 640);
    repeat.release(PadControl::Up, 700);
    // Up was pressed at 640 and let go at 700, so Right takes the repeat back and starts over with
    // the full delay: 700 + 500 = 1200, then 1233.
    EXPECT_EQ(repeatsUntil(repeat, 700, 1233), (std::vector<Millis>{1200, 1233}));
}

// A poll at 900, 400 ms late, yields one repeat, not the missed ones. The next one counts from
// that poll, 900 + 33 = 933, so 920 yields nothing.
TEST(DirectionRepeat, ALatePollGetsOneRepeatAndTheRateGoesOnFromThere) {
    DirectionRepeat repeat(500, 33);
    repeat.press(PadControl::Left, 0);
    EXPECT_EQ(repeat.due(900), PadControl::Left);
    EXPECT_FALSE(repeat.due(920));
    EXPECT_EQ(repeat.due(933), PadControl::Left);
}

// The dead zone has two edges. A stick at rest holds a direction only beyond 12000, while one
// already holding keeps it down to 9001 and lets go at 9000 or when it swings the other way. X
// negative is Left, Y positive is Down and Y negative is Up.
TEST(StickAndPad, TheStickHoldsPastTheDeadZoneAndLetsGoWellInsideIt) {
    const struct {
        StickAndPad::Axis axis;
        std::vector<int> values;
        PadControl direction;
        bool held;
    } cases[] = {
        {StickAndPad::Axis::X, {12000}, PadControl::Right, false},
        {StickAndPad::Axis::X, {12001}, PadControl::Right, true},
        {StickAndPad::Axis::X, {-32768}, PadControl::Left, true},
        {StickAndPad::Axis::X, {-32768}, PadControl::Right, false},
        {StickAndPad::Axis::X, {20000, 9001}, PadControl::Right, true},
        {StickAndPad::Axis::X, {20000, 9000}, PadControl::Right, false},
        {StickAndPad::Axis::X, {20000, -20000}, PadControl::Right, false},
        {StickAndPad::Axis::Y, {32767}, PadControl::Down, true},
        {StickAndPad::Axis::Y, {-15000}, PadControl::Up, true},
        {StickAndPad::Axis::Y, {-15000}, PadControl::Left, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values.back());
        // Each case gets a fresh StickAndPad, so no case starts from a direction an earlier one
        // left held.
        StickAndPad directions;
        // Values go in in order, so a second value tests letting go from a held state, as with
        // 20000 then 9000.
        for (int value : c.values) directions.setStick(c.axis, value);
        EXPECT_EQ(directions.held(c.direction), c.held);
    }
}

// A direction counts as held while either the D-pad or the stick holds it, and releasing one
// leaves the other's hold in place.
TEST(StickAndPad, TheDPadAndTheStickHoldADirectionTogether) {
    StickAndPad directions;
    directions.setPad(PadControl::Left, true);
    directions.setStick(StickAndPad::Axis::X, -30000);
    directions.setPad(PadControl::Left, false);
    EXPECT_TRUE(directions.held(PadControl::Left)) << "the stick still holds it";
    directions.setStick(StickAndPad::Axis::X, 0);
    EXPECT_FALSE(directions.held(PadControl::Left));
}

// Passes the input on to the game, as the windows do, and writes down each
// input in the driver's words.
struct LoggedInput final : FormInput {
    // Each override logs and then forwards to the game, returning its answer. The exceptions are
    // typeText and closeBox, which only log and answer true.
    explicit LoggedInput(Game& played) : game(played) {}
    bool click(ClickRef target) override {
        // A click is logged as the form's layout name and the clickable's name, as in "click
        // Play.mnuSettings".
        log.push_back("click " + name(target.form) + "." +
                      std::string(clickableName(formDefinition(target.form).layout, target)));
        return game.click(target);
    }
    bool keyDown(FormId form, std::int16_t code) override {
        log.push_back("key " + name(form) + " " + std::to_string(code));
        return game.keyDown(form, code);
    }
    bool typeText(TextBoxRef, std::string_view) override {
        log.push_back("type");
        return true;
    }
    bool scroll(ScrollBarRef bar, int value) override {
        log.push_back("scroll " + name(bar.form) + " " + std::to_string(value));
        return game.scroll(bar, value);
    }
    bool closeBox(FormId) override {
        log.push_back("close");
        return true;
    }
    // Names a form by its layout's name, which the logs show as "Play", "Settings" or "Main".
    static std::string name(FormId form) { return std::string(formDefinition(form).layout.name); }
    // Hands over the log and leaves it empty, so each call returns only what came since the
    // previous one.
    std::vector<std::string> taken() { return std::exchange(log, {}); }

    Game& game;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

class PadMappingTest : public ::testing::Test {
protected:
    // The game is started before each test, and tests that do not call openPlayField begin on the
    // Main form.
    PadMappingTest() { game.start(); }

    // Presses each control in turn and returns the inputs they produced, dropping anything logged
    // before.
    Log pressed(std::initializer_list<PadControl> controls) {
        for (PadControl control : controls) mapping.press(control);
        return input.taken();
    }
    // Clicks Command1 on Main, which the tests expect to leave Play as the modal form.
    void openPlayField() { game.click(FormId::Main, "Command1"); }

    // These three are declared in the order they depend on, because members are built in
    // declaration order: input wraps game, and mapping takes both.
    Game game{gameForms(), EmbeddedPictures::instance()};
    LoggedInput input{game};
    PadMapping mapping{game, input};
};

TEST_F(PadMappingTest, ThePlayFieldGetsTheKeysOfTheKeyboard) {
    openPlayField();
    // Eight presses give seven keys, because Start passes no key and West and East both give 32.
    EXPECT_EQ(pressed({PadControl::Left, PadControl::Up, PadControl::Right, PadControl::Down,
                       PadControl::South, PadControl::West, PadControl::East, PadControl::Start}),
              (Log{"key Play 37", "key Play 38", "key Play 39", "key Play 40", "key Play 90",
                   "key Play 32", "key Play 32"}));
    bool started = false;
    // Start instead calls the handler registered with onStart.
    mapping.onStart([&started] { started = true; });
    mapping.press(PadControl::Start);
    EXPECT_TRUE(started);
    // Back clicks the Settings menu item, which makes Settings the modal form.
    EXPECT_EQ(pressed({PadControl::Back}), Log{"click Play.mnuSettings"});
    EXPECT_EQ(game.modalForm(), FormId::Settings);
}

TEST_F(PadMappingTest, TheSettingsWindowMovesItsBarWithinItsRangeAndCloses) {
    openPlayField();
    // Opens Settings. The call to taken below drops the click this press logs.
    mapping.press(PadControl::Back);
    input.taken();
    // The first Left logs nothing, so the logs imply the bar starts at its lowest value, 1. Right,
    // Right, Left then go 2, 3, 2.
    EXPECT_EQ(pressed({PadControl::Left, PadControl::Right, PadControl::Right, PadControl::Left}),
              (Log{"scroll Settings 2", "scroll Settings 3", "scroll Settings 2"}));
    // From 2, twelve Rights log eight scrolls, 3 through 10, and the last four log nothing, so the
    // bar ends at 10.
    for (int i = 0; i < 12; ++i) mapping.press(PadControl::Right);
    EXPECT_EQ(input.taken().size(), 8u) << "nothing passed on at the bar's end";
    // Up, Down and West do nothing here, and South clicks OK, which closes Settings back to Play.
    EXPECT_EQ(pressed({PadControl::Up, PadControl::Down, PadControl::West, PadControl::South}),
              Log{"click Settings.cmdOK"});
    EXPECT_EQ(game.modalForm(), FormId::Play);
}

TEST_F(PadMappingTest, TheStartScreenStepsThroughTheCharactersAndPressesGo) {
    // Left at the first character passes nothing rather than wrapping to the last.
    EXPECT_EQ(pressed({PadControl::Left}), Log{}) << "Ember is the first";
    Log walked;
    // In the expected walk, each Right clicks the next character's portrait, from the second entry
    // of kCharacters to the last.
    for (std::size_t i = 1; i < kCharacters.size(); ++i)
        walked.push_back("click Main." + std::string(kCharacters[i].portrait));
    EXPECT_EQ(pressed({PadControl::Right, PadControl::Right, PadControl::Right, PadControl::Right,
                       PadControl::Right, PadControl::Right}),
              walked);
    EXPECT_EQ(game[start::Character].caption, "Volt Kid");
    // Of these four, only Left passes anything on this screen: one click on a portrait.
    EXPECT_EQ(pressed({PadControl::Left, PadControl::Up, PadControl::Back, PadControl::Start}),
              Log{"click Main.Image7"});
    // South clicks Command1, which opens the play field.
    EXPECT_EQ(pressed({PadControl::South}), Log{"click Main.Command1"});
    EXPECT_EQ(game.modalForm(), FormId::Play);
}

TEST_F(PadMappingTest, AStartScreenCaptionOffTheRowStartsAtItsFirstPicture) {
    // With a caption that names no character, Right and Left alike click Image2. The caption is
    // set again before the Left because the first click changes it.
    game[start::Character].caption = "Nobody";
    EXPECT_EQ(pressed({PadControl::Right}), Log{"click Main.Image2"});
    game[start::Character].caption = "Nobody";
    EXPECT_EQ(pressed({PadControl::Left}), Log{"click Main.Image2"});
}

// A controller that exists only in SDL: buttons in SDL's order, the six
// axes, plugged in when made.
class VirtualPad {
public:
    // Attaches a virtual joystick of the game-controller type with SDL's full counts of controller
    // axes and buttons, then opens it by the device index the attach returns. On failure the test
    // is marked failed, but the object still exists with a null joystick, which unplug skips.
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        // A negative index means the attach failed, so nothing is opened.
        joystick_ = index < 0 ? nullptr : SDL_JoystickOpen(index);
        if (!joystick_) ADD_FAILURE() << "no virtual controller: " << SDL_GetError();
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    // Unplugs on destruction, so destroying a pad is how a test pulls it out.
    ~VirtualPad() { unplug(); }

    void set(SDL_GameControllerButton button, bool down) {
        // The SDL button value serves as the virtual button index, which works because the pad's
        // buttons are declared in SDL's order.
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    void tilt(SDL_GameControllerAxis axis, int value) {
        // Values are cast to Sint16, so callers keep them within -32768 to 32767.
        SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value));
    }
    void unplug() {
        if (!joystick_) return;
        // The instance id is read before closing, because the handle must not be used after
        // SDL_JoystickClose.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        // Detaching takes a device index, which can differ from the one at attach once other
        // devices come and go, so the device is found by its instance id.
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
    }

private:
    SDL_Joystick* joystick_ = nullptr;
};

// A delay of 500 ms, then one repeat every 33 ms, the same timing as the DirectionRepeat tests.
constexpr RepeatTiming kRepeat{500, 33};

// Controllers read through SDL, polled every millisecond of a virtual time.
class GamepadsTest : public ::testing::Test {
protected:
    GamepadsTest() {
        game.start();
        std::string error;
        // Gamepads::open answers null and fills error when it fails, so each test asserts pads
        // before using it.
        pads = Gamepads::open(mapping, kRepeat, error);
        EXPECT_NE(pads, nullptr) << error;
    }

    // Polls up to `until`, noting when each input came.
    void runTo(Millis until) {
        // The bound is inclusive and leaves now at until + 1, so the next runTo picks up at the
        // following millisecond. Each input is stamped with the poll that delivered it.
        for (; now <= until; ++now) {
            pads->poll(now);
            for (std::string& taken : input.taken()) times.push_back({now, std::move(taken)});
        }
    }
    // The inputs taken since the last call, with their times.
    std::vector<std::pair<Millis, std::string>> timed() { return std::exchange(times, {}); }

    Game game{gameForms(), EmbeddedPictures::instance()};
    LoggedInput input{game};
    PadMapping mapping{game, input};
    std::unique_ptr<Gamepads> pads;
    Millis now = 0;
    std::vector<std::pair<Millis, std::string>> times;
};

using Timed = std::vector<std::pair<Millis, std::string>>;

TEST_F(GamepadsTest, AControllerPluggedInPlaysAndAHeldDirectionRepeatsUntilLetGo) {
    ASSERT_TRUE(pads);
    // Clicks GO so that the inputs below land on the play field.
    game.click(FormId::Main, "Command1");
    VirtualPad pad;
    // The pad was plugged in after open, so it shows up only through polling.
    runTo(10);
    EXPECT_EQ(pads->connected(), 1);
    // runTo(10) left now at 11, so the A press is seen at 11.
    pad.set(SDL_CONTROLLER_BUTTON_A, true);
    runTo(20);
    pad.set(SDL_CONTROLLER_BUTTON_A, false);
    // Right is seen at 21 and repeats at 21 + 500 = 521, then 554 and 587. It is released before
    // the poll at 601, ahead of the next repeat at 620.
    pad.set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    runTo(600);
    pad.set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    runTo(2000);
    EXPECT_EQ(timed(), (Timed{{11, "key Play 90"},
                              {21, "key Play 39"},
                              {521, "key Play 39"},
                              {554, "key Play 39"},
                              {587, "key Play 39"}}));
}

TEST_F(GamepadsTest, TheLeftStickActsPastItsDeadZoneOnly) {
    ASSERT_TRUE(pads);
    game.click(FormId::Main, "Command1");
    VirtualPad pad;
    runTo(10);
    // -11000 lies inside the dead zone, and the right stick and the left trigger are not
    // directions, so a second of polling passes nothing.
    pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, -11000);
    pad.tilt(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    pad.tilt(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    runTo(1000);
    EXPECT_EQ(timed(), Timed{});
    // Past 12000 the left stick holds Left, which is seen at 1001.
    pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, -20000);
    runTo(1010);
    pad.tilt(SDL_CONTROLLER_AXIS_LEFTY, -25000);  // up and to the left: up takes the repeat
    // Up, newest from 1011, repeats at 1511, and Left never reaches its 1501 repeat. Centring both
    // sticks before 1521 stops Up ahead of 1544.
    runTo(1520);
    pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad.tilt(SDL_CONTROLLER_AXIS_LEFTY, 0);
    runTo(3000);
    EXPECT_EQ(timed(), (Timed{{1001, "key Play 37"}, {1011, "key Play 38"}, {1511, "key Play 38"}}));
}

TEST_F(GamepadsTest, UnpluggingAControllerThatHoldsADirectionStopsTheRepeats) {
    ASSERT_TRUE(pads);
    game.click(FormId::Main, "Command1");
    VirtualPad kept;
    // Two pads are plugged in at once. pulled lives on the heap so that its destruction, and with
    // it the unplugging, can come mid-test.
    auto pulled = std::make_unique<VirtualPad>();
    runTo(10);
    EXPECT_EQ(pads->connected(), 2);
    pulled->set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    // Left, held from 11, repeats at 511, 544 and 577.
    runTo(600);
    // Destroying the pad unplugs it while Left is held, so neither the 610 repeat nor any later
    // one may come.
    pulled.reset();
    runTo(2000);
    EXPECT_EQ(pads->connected(), 1);
    EXPECT_EQ(timed(), (Timed{{11, "key Play 37"}, {511, "key Play 37"}, {544, "key Play 37"},
                              {577, "key Play 37"}}));
    // The remaining pad still passes its buttons, with B giving 32.
    kept.set(SDL_CONTROLLER_BUTTON_B, true);
    runTo(2010);
    EXPECT_EQ(timed(), (Timed{{2001, "key Play 32"}})) << "the other controller plays on";
}

TEST(Gamepads, AControllerConnectedBeforeTheGameStartsIsRead) {
    // Here the pad is made before Gamepads::open, so the joystick subsystem is started first for
    // the virtual attach to work.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    {
        // The inner scope ends the pad, the game and pads before the subsystem is shut down below.
        VirtualPad pad;
        Game game{gameForms(), EmbeddedPictures::instance()};
        game.start();
        LoggedInput input{game};
        PadMapping mapping{game, input};
        std::string error;
        const auto pads = Gamepads::open(mapping, kRepeat, error);
        ASSERT_NE(pads, nullptr) << error;
        // A pad present before open is counted after the first poll.
        pads->poll(0);
        EXPECT_EQ(pads->connected(), 1);
        pad.set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
        // On the start screen, the first press of Right passes on a portrait click at the very
        // next poll.
        pads->poll(1);
        EXPECT_EQ(input.taken(), Log{"click Main.Image1"});
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

// The whole game in its windows, played with a controller alone: choose
// Clover, GO!, walk right, jump onto Log, walk off its end, pull a plant and
// throw it.
class PlayedWithAController : public WindowTest {
protected:
    // Fails the test with open's reason if it failed; the test asserts pads again before using
    // them.
    PlayedWithAController() { EXPECT_NE(pads, nullptr) << error; }

    // Virtual time with the window clock's ticks every 16 ms and a poll of
    // the controllers every 4 ms between them.
    void run(Millis duration) {
        // Polls every 4 ms up to, but not including, now + duration, and ticks the window clock
        // whenever now is a multiple of its period. From 0 with a 16 ms period, run(20) polls at
        // 0, 4, 8, 12 and 16 and ticks at 0 and 16.
        for (const Millis until = now + duration; now < until; now += 4) {
            pads->poll(now);
            if (now % game.clockPeriodMs() == 0) tick();
        }
    }
    // Holds the button for 20 ms, then rests `rest` ms with it let go.
    void tap(SDL_GameControllerButton button, Millis rest = 150) {
        pad.set(button, true);
        run(20);
        pad.set(button, false);
        run(rest);
    }
    Image& you() { return game[play::You]; }

    // The mapping feeds the windows' own player input, so presses take the same path a player's
    // do.
    PadMapping mapping{game, windows.playerInput()};
    std::string error;
    std::unique_ptr<Gamepads> pads = Gamepads::open(mapping, kRepeat, error);
    VirtualPad pad;  // once SDL is up
    Millis now = 0;
};

TEST_F(PlayedWithAController, WalksJumpsOntoTheLogPullsAPlantAndThrowsIt) {
    ASSERT_TRUE(pads);
    run(20);
    // Three taps right step from the first character to Clover.
    for (int step = 0; step < 3; ++step) tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 30);
    EXPECT_EQ(game[start::Character].caption, "Clover");
    // A on the start screen presses GO.
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(game.state(FormId::Play), FormState::Shown);
    ASSERT_NE(windows.window(FormId::Play), nullptr);
    // The enemy waits on the hill, out of the way.
    game[play::En1].setEnabled(false);
    game[play::En1Fall].setEnabled(false);
    game[play::Enemy1].left = 3120;
    game[play::Enemy1].top = 600;
    // The heights below are checked against this offset, read once the play field is up.
    const Twips offset = game.vars().HeightOffset;

    // The stick is held right until the hero reaches 1740 or 10 s of virtual time pass, so a hero
    // who never gets there fails the assert instead of looping forever.
    pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    while (you().left < 1740 && now < 10000) run(4);
    pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
    run(150);
    ASSERT_EQ(you().left, 1740) << "six steps right";

    // A held for 32 ms, two clock ticks, starts the jump, and a short Right then carries it
    // rightward.
    pad.set(SDL_CONTROLLER_BUTTON_A, true);
    run(32);
    pad.set(SDL_CONTROLLER_BUTTON_A, false);
    pad.set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    run(20);
    pad.set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    run(800);
    EXPECT_EQ(you().left, 1970);
    EXPECT_EQ(you().top, 800 - offset) << "standing on Log";

    // Four taps right walk off Log's end, and the rest lets the fall finish.
    for (int step = 0; step < 4; ++step) tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    run(600);
    EXPECT_EQ(you().left, 2890);
    EXPECT_EQ(you().top, 1640 - offset) << "down on the ground past Log's end";
    tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(you().left, 2660) << "in reach of the third plant";

    // X pulls the plant, and the long rest lets the pull finish before the checks.
    tap(SDL_CONTROLLER_BUTTON_X, 1000);
    EXPECT_EQ(game[play::Plant3].left, -1000.0f) << "pulled out of the field";
    EXPECT_EQ(game.vars().Holding, 1);
    // B throws what is held.
    tap(SDL_CONTROLLER_BUTTON_B, 40);
    EXPECT_EQ(game.vars().Holding, 0);
    EXPECT_TRUE(game[play::Throw].enabled()) << "the vegetable is in flight";
    // The thrown object's position is taken now, to compare with where it is after 200 ms of
    // flight.
    const Twips thrownFrom = game[play::Object].left;
    run(200);
    EXPECT_GT(thrownFrom, game[play::Object].left) << "thrown the way the hero faces, left";
}

}  // namespace
}  // namespace tt::testing
