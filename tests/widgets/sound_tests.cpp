// The sound effects: the mixer that plays them, the embedded sounds opened
// on SDL's silent audio driver, and the player's choice of sound on or off,
// kept in a preferences folder of the test's own.

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/preferences.h"
#include "desktop/sound/game_sound.h"
#include "desktop/sound/sound_mixer.h"
#include "desktop/sound/sound_output.h"
#include "desktop/picture_library.h"
#include "forms/game_forms.h"
#include "script/driver.h"

namespace tt::testing {
namespace {

using Samples = SoundMixer::Samples;

Samples mixed(SoundMixer& mixer, std::size_t frames) {
    Samples out(frames, 1234);
    mixer.mix(out);
    return out;
}

TEST(SoundMixer, ASoundStartsInTheNextBufferAndPlaysOnceWhole) {
    SoundMixer mixer;
    const std::size_t sound = mixer.add({1, 2, 3, 4, 5});
    EXPECT_EQ(mixed(mixer, 3), (Samples{0, 0, 0}));
    ASSERT_TRUE(mixer.start(sound));
    EXPECT_EQ(mixed(mixer, 3), (Samples{1, 2, 3}));
    EXPECT_EQ(mixed(mixer, 3), (Samples{4, 5, 0}));
    EXPECT_EQ(mixed(mixer, 3), (Samples{0, 0, 0}));
}

TEST(SoundMixer, OverlappingSoundsAddUpAndTheLoudestStayBelowFullScale) {
    SoundMixer mixer;
    const std::size_t hop = mixer.add({10000, -10000, 500, 7});
    const std::size_t bump = mixer.add({300, -400, -400});
    mixer.start(hop);
    EXPECT_EQ(mixed(mixer, 2), (Samples{10000, -10000}));
    mixer.start(hop);  // again, over the first one's tail
    mixer.start(bump);
    EXPECT_EQ(mixed(mixer, 4), (Samples{10800, -10393, 100, 7}));
}

// The game's sounds peak at 19660; every voice at once playing one of them,
// or a sound at full scale, comes out loud, with its sign, and never at
// full scale; a louder sum never comes out quieter.
TEST(SoundMixer, TheLoudestSoundsOverlappingNeverReachFullScale) {
    const struct {
        std::size_t voices;
        std::int16_t level;
    } cases[] = {{1, 19660}, {2, 19660}, {3, 19660}, {SoundMixer::kVoices, 19660}, {SoundMixer::kVoices, 32767}};
    for (const int sign : {1, -1}) {
        int louder = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.voices) + " voices at " + std::to_string(sign * c.level));
            SoundMixer mixer;
            for (std::size_t i = 0; i < c.voices; ++i)
                ASSERT_TRUE(mixer.start(mixer.add(Samples(64, static_cast<std::int16_t>(sign * c.level)))));
            const Samples out = mixed(mixer, 64);
            for (const std::int16_t sample : out) {
                ASSERT_LT(std::abs(int{sample}), 32767);
                ASSERT_EQ(sample, out.front());
            }
            const int size = sign * out.front();
            if (c.voices == 1) {
                EXPECT_EQ(size, c.level) << "a sound alone plays as it is";
            }
            EXPECT_GE(size, 19660);
            EXPECT_GE(size, louder);
            louder = size;
        }
    }
}

TEST(SoundMixer, DropsWhatFindsNoVoiceInsteadOfQueueingIt) {
    SoundMixer mixer;
    const std::size_t tick = mixer.add({7});
    std::vector<std::size_t> sounds;
    for (std::size_t i = 0; i < SoundMixer::kVoices; ++i) sounds.push_back(mixer.add(Samples(4, 1)));
    for (std::size_t sound : sounds) EXPECT_TRUE(mixer.start(sound));
    EXPECT_FALSE(mixer.start(tick)) << "every voice is busy";
    EXPECT_EQ(mixed(mixer, 4), Samples(4, static_cast<std::int16_t>(SoundMixer::kVoices)));
    EXPECT_EQ(mixed(mixer, 2), (Samples{0, 0})) << "the dropped sound does not come later";
    // One moment twice before the device asks for more is heard once; once
    // it has been heard, it may start again over itself.
    EXPECT_TRUE(mixer.start(tick));
    EXPECT_FALSE(mixer.start(tick));
    mixer.stopAll();
    EXPECT_EQ(mixed(mixer, 1), (Samples{0}));
}

// SDL's audio driver for the test, and preferences in a folder of its own.
class SoundSetting : public ::testing::Test {
protected:
    explicit SoundSetting(const char* driver = "dummy") {
        previousDriver_ = qgetenv("SDL_AUDIODRIVER");
        qputenv("SDL_AUDIODRIVER", driver);
        previousConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    }
    ~SoundSetting() override {
        qputenv("SDL_AUDIODRIVER", previousDriver_);
        qputenv("XDG_CONFIG_HOME", previousConfig_);
    }

    QString preferences() const { return folder.filePath(QStringLiteral("turnip-trek/turnip-trek.conf")); }
    static bool audioOpen() { return SDL_WasInit(SDL_INIT_AUDIO) != 0; }

    QTemporaryDir folder;
    std::ostringstream problems;

private:
    QByteArray previousDriver_;
    QByteArray previousConfig_;
};

TEST_F(SoundSetting, EverySoundIsInTheProgramAndOpensOnADevice) {
    std::string problem;
    auto output = SoundOutput::open(problem);
    ASSERT_TRUE(output) << problem;
    EXPECT_TRUE(audioOpen());
    for (const CueSound& cue : kCueSounds) output->play(cue.cue);
    output.reset();
    EXPECT_FALSE(audioOpen());
}

TEST_F(SoundSetting, MTurnsTheSoundOffAndTheNextRunRemembers) {
    {
        Preferences remembered(problems);
        GameSound sound(true, remembered.soundOn(), problems);
        sound.onChosen([&remembered](bool on) { remembered.setSoundOn(on); });
        EXPECT_TRUE(sound.on());
        EXPECT_EQ(sound.toggle(), "Sound off (M)");
        EXPECT_FALSE(sound.on());
        EXPECT_TRUE(audioOpen()) << "the device is held, not closed, while the sound is off";
        EXPECT_EQ(sound.toggle(), "Sound on (M)");
        EXPECT_TRUE(sound.on());
        EXPECT_EQ(sound.toggle(), "Sound off (M)");
    }
    EXPECT_FALSE(audioOpen()) << "closed with the game";
    GameSound next(true, Preferences(problems).soundOn(), problems);
    EXPECT_FALSE(next.on());
    EXPECT_FALSE(audioOpen()) << "a run that starts silent leaves the audio system alone";
    EXPECT_EQ(next.toggle(), "Sound on (M)");
    EXPECT_TRUE(next.on());
    EXPECT_EQ(problems.str(), "");
}

TEST_F(SoundSetting, NoSoundForOneRunChangesNothingRemembered) {
    Preferences remembered(problems);
    GameSound sound(false, remembered.soundOn(), problems);
    sound.onChosen([&remembered](bool on) { remembered.setSoundOn(on); });
    EXPECT_FALSE(sound.on());
    EXPECT_EQ(sound.toggle(), "No sound in this run (--no-sound)");
    EXPECT_FALSE(sound.on());
    EXPECT_FALSE(audioOpen());
    EXPECT_FALSE(QFile::exists(preferences()));
}

TEST_F(SoundSetting, UnreadablePreferencesCostOneLineAndLeaveTheSoundOn) {
    ASSERT_TRUE(QDir().mkpath(preferences()));  // a folder where the file should be
    GameSound sound(true, Preferences(problems).soundOn(), problems);
    EXPECT_TRUE(sound.on());
    EXPECT_EQ(problems.str(), "turnip-trek: cannot use the preferences '" + preferences().toStdString() +
                                  "': not a regular file; using the defaults and keeping nothing\n");
}

// Each sound is started on the clock tick of its moment, as the game's own
// record of what it played says: GO! on the tick after the click, the jump
// on the tick after Z and the landing 19 ticks later; nothing while M has
// the sound off. Time is the game's: no clock on the wall is read.
TEST_F(SoundSetting, EachSoundStartsOnTheTickOfItsMoment) {
    Game game(gameForms(), EmbeddedPictures::instance(), 16);
    game.start();
    GameSound sound(true, true, problems);
    ASSERT_TRUE(sound.on()) << problems.str();
    std::ostringstream out;
    std::ostringstream errors;
    Driver driver(game, out, errors, "jump");
    driver.tickWith([&](long long ticks) {
        for (long long i = 0; i < ticks; ++i) {
            game.tick();
            sound.afterTick(game);
        }
    });
    std::istringstream script(
        "tick 10\nclick Main.Command1\ntick 60\nkey Play 90\ntick 60\nexpect JumpStep=0 Play.You.Top=1640\n"
        "tick 100\nkey Play 90\ntick 60\n");
    // M before the second jump.
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        if (number == 6) {
            EXPECT_EQ(sound.toggle(), "Sound off (M)");
        }
        ASSERT_TRUE(driver.runLine(line, number)) << errors.str();
    }
    using Played = GameSound::Played;
    EXPECT_EQ(std::vector<Played>(sound.played().begin(), sound.played().end()),
              (std::vector<Played>{{11, Cue::Go}, {71, Cue::Jump}, {90, Cue::LandOnGround}}));
}

class NoAudioDevice : public SoundSetting {
protected:
    NoAudioDevice() : SoundSetting("no-such-driver") {}
};

TEST_F(NoAudioDevice, OneLineOnceAndASilentGame) {
    GameSound sound(true, true, problems);
    EXPECT_FALSE(sound.on());
    EXPECT_FALSE(audioOpen());
    EXPECT_EQ(sound.toggle(), "Sound off (M)");
    EXPECT_EQ(sound.toggle().rfind("No sound: ", 0), 0u);
    const std::string told = problems.str();
    EXPECT_EQ(told.rfind("turnip-trek: no sound: ", 0), 0u) << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
}

}  // namespace
}  // namespace tt::testing
