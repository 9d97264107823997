#include "engine/Audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/AssetFile.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/MixerLibrary.h"

namespace engine {

namespace {

constexpr int kChannels = 32;
// Generations wrap well before a handle (generation * kChannels + channel) could overflow.
constexpr int kMaxGeneration = std::numeric_limits<int>::max() / kChannels - 1;
// SDL numbers its open audio devices from 1 and keeps at most this many.
constexpr SDL_AudioDeviceID kMaxDeviceIds = 16;

unsigned openDevices() {
    unsigned mask = 0;
    for (SDL_AudioDeviceID id = 1; id <= kMaxDeviceIds; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) mask |= 1u << (id - 1);
    return mask;
}

// SDL_mixer has one device per process; a second Audio alive at the same time stays null.
bool deviceTaken = false;

}  // namespace

struct Audio::Impl {
    struct Channel {
        int generation = 0;
        bool busy = false;  // the null device's idea of "still playing"
        bool loop = false;
        float volume = 0;
        std::string sound;
        std::uint64_t started = 0;
    };

    Log& log;
    const Assets& assets;
    const MixerApi* mix = nullptr;  // set while the device is open
    bool device = false;
    bool tried = false;          // the device was asked for once; never again
    bool subsystemHeld = false;  // SDL's audio started, though no device opened
    bool leftRunning = false;    // the process is ending: SDL's audio stops with it
    // The mixer's own SDL device, paused too while asleep so that it stops mixing silence; 0 when
    // it could not be told apart.
    SDL_AudioDeviceID deviceId = 0;
    bool paused = false;
    std::uint64_t plays = 0;
    std::array<Channel, kChannels> channels{};
    std::map<std::string, Mix_Chunk*, std::less<>> chunks;  // nullptr: failed to load, told once
    std::set<std::string, std::less<>> unknown;
    std::vector<std::string> played;

    Impl(Log& l, const Assets& a) : log(l), assets(a) {}

    bool open();
    void close();
    bool sounding(int channel) const {
        return device ? mix->playing(channel) != 0 : channels[channel].busy;
    }
    // The channel a handle still owns, or -1 once the channel went to a newer sound.
    int channelOf(int voice) const {
        if (voice < 0) return -1;
        const int ch = voice % kChannels;
        return channels[ch].generation == voice / kChannels ? ch : -1;
    }
    int pickChannel() const;
    Mix_Chunk* chunk(std::string_view sound);
};

bool Audio::Impl::open() {
    if (deviceTaken) {
        log.write("Audio: the sound device is in use by another engine, sound is off");
        return false;
    }
    std::string why;
    const MixerApi* api = mixerApi(&why);
    if (!api) {
        log.write("Audio: no sound library (" + why + "), sound is off");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.write(std::string("Audio: no sound device (") + SDL_GetError() + "), sound is off");
        return false;
    }
    api->init(MIX_INIT_OGG);  // WAV needs no decoder; without OGG support only .ogg files fail
    const unsigned before = openDevices();
    if (api->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log.write(std::string("Audio: no sound device (") + SDL_GetError() + "), sound is off");
        api->quit();
        // SDL's audio stays started until the game ends: stopping it joins SDL's device hot-plug
        // thread, which sleeps in steps of 100 ms, and the start would wait that long for it.
        subsystemHeld = true;
        return false;
    }
    api->allocateChannels(kChannels);
    // SDL2_mixer 2.6 does not tell its device's id: it is the one that the opening added.
    const unsigned added = openDevices() & ~before;
    for (SDL_AudioDeviceID id = 1; id <= kMaxDeviceIds && !deviceId; ++id)
        if (added & (1u << (id - 1))) deviceId = id;
    mix = api;
    deviceTaken = true;
    return true;
}

void Audio::Impl::close() {
    mix->haltChannel(-1);
    for (auto& [name, c] : chunks)
        if (c) mix->freeChunk(c);
    chunks.clear();
    mix->closeAudio();
    mix->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceTaken = false;
}

int Audio::Impl::pickChannel() const {
    for (int ch = 0; ch < kChannels; ++ch)
        if (!sounding(ch)) return ch;
    // Every channel is busy: a one-shot that started long ago is the least missed.
    int oldest = -1;
    for (int ch = 0; ch < kChannels; ++ch)
        if (!channels[ch].loop && (oldest < 0 || channels[ch].started < channels[oldest].started))
            oldest = ch;
    return oldest;
}

Mix_Chunk* Audio::Impl::chunk(std::string_view sound) {
    if (auto it = chunks.find(sound); it != chunks.end()) return it->second;
    const std::string path = assets.soundPath(sound);
    AssetError why;
    SDL_RWops* rw = openAsset(path, &why);
    Mix_Chunk* c = rw ? mix->loadWavRw(rw, 1) : nullptr;
    if (!c)
        log.write("Audio: cannot load " + path + " (" + (rw ? SDL_GetError() : why.reason) + ")");
    chunks.emplace(std::string(sound), c);
    return c;
}

Audio::Audio(Log& log, const Assets& assets, bool useDevice)
    : impl_(std::make_unique<Impl>(log, assets)) {
    if (useDevice) openDevice();
}

bool Audio::openDevice() {
    Impl& a = *impl_;
    if (a.tried) return a.device;
    a.tried = true;
    a.device = a.open();
    if (!a.device) return false;
    for (int ch = 0; ch < kChannels; ++ch) {
        Impl::Channel& slot = a.channels[ch];
        if (!slot.busy || !slot.loop) continue;
        Mix_Chunk* c = a.chunk(slot.sound);
        if (!c) continue;
        a.mix->volume(ch, static_cast<int>(std::lround(slot.volume * MIX_MAX_VOLUME)));
        if (a.mix->playChannel(ch, c, -1) >= 0 && a.paused) a.mix->pause(ch);
    }
    if (a.paused) {
        a.mix->pause(-1);
        if (a.deviceId) SDL_PauseAudioDevice(a.deviceId, 1);
    }
    return true;
}

Audio::~Audio() {
    if (impl_->device) impl_->close();
    if (impl_->subsystemHeld && !impl_->leftRunning) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::endOfProcess() {
    Impl& a = *impl_;
    a.leftRunning = true;
    a.tried = true;
    if (!a.device) return;
    // Closing the device would wait for its mixing thread to wake (a buffer's length).
    a.mix->haltChannel(-1);
    if (a.deviceId) SDL_PauseAudioDevice(a.deviceId, 1);
    a.device = false;
}

bool Audio::isNull() const {
    return !impl_->device;
}

int Audio::play(std::string_view sound, bool loop, float volume) {
    Impl& a = *impl_;
    if (sound.empty()) return -1;
    a.played.emplace_back(sound);
    if (!a.assets.hasSound(sound)) {
        if (a.unknown.emplace(sound).second)
            a.log.write("Audio: unknown sound \"" + std::string(sound) + "\"");
        return -1;
    }
    Mix_Chunk* c = a.device ? a.chunk(sound) : nullptr;
    if (a.device && !c) return -1;

    const int ch = a.pickChannel();
    if (ch < 0) return -1;
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (a.device) {
        a.mix->volume(ch, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
        if (a.mix->playChannel(ch, c, loop ? -1 : 0) < 0) {
            a.log.write(std::string("Audio: cannot play ") + std::string(sound) + " (" +
                        SDL_GetError() + ")");
            return -1;
        }
        if (a.paused) a.mix->pause(ch);
    }
    Impl::Channel& slot = a.channels[ch];
    slot.generation = slot.generation >= kMaxGeneration ? 1 : slot.generation + 1;
    slot.busy = true;
    slot.loop = loop;
    slot.volume = volume;
    slot.sound = sound;
    slot.started = ++a.plays;
    return slot.generation * kChannels + ch;
}

void Audio::stop(int voice) {
    const int ch = impl_->channelOf(voice);
    if (ch < 0) return;
    if (impl_->device) impl_->mix->haltChannel(ch);
    impl_->channels[ch].busy = false;
}

void Audio::setVolume(int voice, float volume) {
    const int ch = impl_->channelOf(voice);
    if (ch < 0) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    impl_->channels[ch].volume = volume;
    if (impl_->device)
        impl_->mix->volume(ch, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

bool Audio::playing(int voice) const {
    const int ch = impl_->channelOf(voice);
    return ch >= 0 && impl_->channels[ch].busy && impl_->sounding(ch);
}

float Audio::volume(int voice) const {
    const int ch = impl_->channelOf(voice);
    return ch < 0 ? 0.0f : impl_->channels[ch].volume;
}

bool Audio::looping(int voice) const {
    const int ch = impl_->channelOf(voice);
    return ch >= 0 && impl_->channels[ch].loop;
}

void Audio::pauseAll(bool paused) {
    if (paused == impl_->paused) return;
    impl_->paused = paused;
    if (!impl_->device) return;
    if (paused) {
        impl_->mix->pause(-1);
        if (impl_->deviceId) SDL_PauseAudioDevice(impl_->deviceId, 1);
    } else {
        if (impl_->deviceId) SDL_PauseAudioDevice(impl_->deviceId, 0);
        impl_->mix->resume(-1);
    }
}

const std::vector<std::string>& Audio::played() const {
    return impl_->played;
}

}  // namespace engine
