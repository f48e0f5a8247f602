/*
 * Opens an SDL stereo float device whose callback pulls frames from the mixer, while clips are
 * made and handed to that mixer one at a time. On desktop builds a thread walks the recipes; under
 * Emscripten MakeNextClip takes them from a reversed list. WaitForClips finishes either path, and
 * the destructor stops both before it closes the device.
 */
#include "SdlAudio.h"

#include <utility>
#include <vector>

#include "Synth.h"

namespace Vostrel::Front {

SdlAudio::~SdlAudio() {
    // The clip thread feeds mixer_ and the device callback renders from it, so both must end
    // before the members are destroyed.
    StopMakingClips();
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    // A stereo frame is two floats, 8 bytes: a request of 8192 bytes gives 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * 2);
    audio->mixer_.Render(reinterpret_cast<float*>(stream), frames, 2);
}

bool SdlAudio::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Without allowed changes SDL converts to whatever the device wants for us.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error = SDL_GetError();
        return false;
    }
    // The clips take a few hundred milliseconds to make: the first frame does not wait.
    const std::vector<ClipRecipe> recipes = ClipRecipes(true);
    std::vector<std::string> keys;
    for (const ClipRecipe& recipe : recipes) {
        keys.emplace_back(recipe.key);
    }
    mixer_.ExpectClips(std::move(keys));
#ifdef __EMSCRIPTEN__
    // Reversed so that pop_back, which is cheap, yields the recipes in their original order.
    recipesLeft_.assign(recipes.rbegin(), recipes.rend());
#else
    clipMaker_ = std::thread([this, recipes] {
        for (const ClipRecipe& recipe : recipes) {
            if (stopMaking_.load(std::memory_order_relaxed)) {
                return;
            }
            mixer_.AddClip(std::string(recipe.key), recipe.make());
        }
    });
#endif
    // SDL opens devices paused; no callback runs until this call.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::WaitForClips() {
    if (clipMaker_.joinable()) {
        clipMaker_.join();
    }
    while (MakeNextClip()) {
    }
}

bool SdlAudio::MakeNextClip() {
    if (recipesLeft_.empty()) {
        return false;
    }
    const ClipRecipe recipe = recipesLeft_.back();
    recipesLeft_.pop_back();
    mixer_.AddClip(std::string(recipe.key), recipe.make());
    return true;
}

// A quit during the start waits for the clip being made, not for the rest.
void SdlAudio::StopMakingClips() {
    stopMaking_.store(true, std::memory_order_relaxed);
    // Emptied first, so WaitForClips only has the thread to join.
    recipesLeft_.clear();
    WaitForClips();
}

}  // namespace Vostrel::Front
