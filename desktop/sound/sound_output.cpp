#include "desktop/sound/sound_output.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <span>
#include <string_view>

// The sounds live in a static library; naming their resource here keeps the
// linker from dropping it.
static void embedSounds() { Q_INIT_RESOURCE(sounds); }

namespace tt {
namespace {

// The mixer's format, which the device is opened with: SDL converts it for
// the hardware.
constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
constexpr Uint8 kChannels = 1;

void quiet(void*, int, SDL_LogPriority, const char*) {}

// The audio libraries under SDL write their complaints straight to standard
// error, a screenful where there is no sound card. While the device opens
// they go nowhere: the game says in one line what failed.
class LibraryMessagesSilenced {
public:
    LibraryMessagesSilenced() {
        std::cerr.flush();
        std::fflush(stderr);
        saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0 && ::dup2(nowhere, STDERR_FILENO) >= 0) {
            ::close(nowhere);
            return;
        }
        if (nowhere >= 0) ::close(nowhere);
        if (saved_ >= 0) ::close(saved_);
        saved_ = -1;
    }
    ~LibraryMessagesSilenced() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    LibraryMessagesSilenced(const LibraryMessagesSilenced&) = delete;
    LibraryMessagesSilenced& operator=(const LibraryMessagesSilenced&) = delete;

private:
    int saved_ = -1;
};

// One embedded sound, in the mixer's format.
bool decode(std::string_view name, SoundMixer::Samples& samples, std::string& problem) {
    QFile file(QStringLiteral(":/sounds/") + QString::fromUtf8(name.data(), static_cast<int>(name.size())) +
               QStringLiteral(".wav"));
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (bytes.isEmpty() ||
        !SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size())), 1,
                        &spec, &data, &length)) {
        problem = "cannot read the sound " + std::string(name) + ": " +
                  (bytes.isEmpty() ? std::string("it is not in the program") : SDL_GetError());
        return false;
    }
    SDL_AudioCVT convert;
    const int needed = SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, kFormat,
                                         kChannels, SoundOutput::kRate);
    std::vector<Uint8> buffer(length * static_cast<std::size_t>(std::max(convert.len_mult, 1)));
    std::copy(data, data + length, buffer.begin());
    SDL_FreeWAV(data);
    convert.buf = buffer.data();
    convert.len = static_cast<int>(length);
    if (needed < 0 || (needed > 0 && SDL_ConvertAudio(&convert) != 0)) {
        problem = "cannot convert the sound " + std::string(name) + ": " + SDL_GetError();
        return false;
    }
    const std::size_t bytesOut = needed > 0 ? static_cast<std::size_t>(convert.len_cvt) : length;
    samples.resize(bytesOut / sizeof(std::int16_t));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
    return true;
}

}  // namespace

std::unique_ptr<SoundOutput> SoundOutput::open(std::string& problem) {
    // The game's own handlers of Ctrl+C and the like stay in charge, and
    // standard error is the game's: a failure is told in one line there.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_LogSetOutputFunction(quiet, nullptr);
    std::unique_ptr<SoundOutput> output(new SoundOutput);
    if (!output->loadSounds(problem)) return nullptr;
    const LibraryMessagesSilenced quietLibraries;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = std::string("cannot start the audio system: ") + SDL_GetError();
        return nullptr;
    }
    if (!output->openDevice(problem)) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return output;
}

bool SoundOutput::loadSounds(std::string& problem) {
    embedSounds();
    // Several moments may share one sound: it is decoded once.
    std::map<std::string_view, std::size_t> loaded;
    for (const CueSound& cue : kCueSounds) {
        auto found = loaded.find(cue.sound);
        if (found == loaded.end()) {
            SoundMixer::Samples samples;
            if (!decode(cue.sound, samples, problem)) return false;
            found = loaded.emplace(cue.sound, mixer_.add(std::move(samples))).first;
        }
        soundOfCue_[static_cast<std::size_t>(cue.cue)] = found->second;
    }
    return true;
}

bool SoundOutput::openDevice(std::string& problem) {
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = kFormat;
    wanted.channels = kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ == 0) {
        problem = std::string("cannot open the sound device: ") + SDL_GetError();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

SoundOutput::~SoundOutput() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundOutput::play(Cue cue) {
    SDL_LockAudioDevice(device_);
    const bool started = mixer_.start(soundOfCue_[static_cast<std::size_t>(cue)]);
    SDL_UnlockAudioDevice(device_);
    return started;
}

void SoundOutput::silence() {
    SDL_LockAudioDevice(device_);
    mixer_.stopAll();
    SDL_UnlockAudioDevice(device_);
}

void SoundOutput::pause() {
    silence();
    SDL_PauseAudioDevice(device_, 1);
    paused_ = true;
}

void SoundOutput::resume() {
    SDL_PauseAudioDevice(device_, 0);
    paused_ = false;
}

void SoundOutput::fill(void* output, Uint8* stream, int bytes) {
    auto* self = static_cast<SoundOutput*>(output);
    self->mixer_.mix(std::span(reinterpret_cast<std::int16_t*>(stream),
                               static_cast<std::size_t>(bytes) / sizeof(std::int16_t)));
}

}  // namespace tt
