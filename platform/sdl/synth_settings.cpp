// SDL_mixer makes a FluidSynth synthesiser for every song with the library's default settings
// and offers no way to change them. Defining new_fluid_settings here puts ours in front: the
// module brings SDL_mixer with it, so SDL_mixer's symbols are looked up in the module first.
#include <dlfcn.h>
#include <fluidsynth.h>

namespace {

// Voices at once, 256 by default, each with buffers of its own. Our tune needs at most 17; 64
// leaves room and renders it sample for sample as 256 does, for about 2 MB less.
constexpr int Polyphony = 64;

}  // namespace

extern "C" __attribute__((visibility("default"))) fluid_settings_t* new_fluid_settings(void) {
    using Make = fluid_settings_t* (*)();
    using SetInt = int (*)(fluid_settings_t*, const char*, int);
    static const auto make = reinterpret_cast<Make>(dlsym(RTLD_NEXT, "new_fluid_settings"));
    static const auto setInt = reinterpret_cast<SetInt>(dlsym(RTLD_NEXT, "fluid_settings_setint"));
    if (!make) return nullptr;
    fluid_settings_t* settings = make();
    if (settings && setInt) setInt(settings, "synth.polyphony", Polyphony);
    return settings;
}
