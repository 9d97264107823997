#pragma once

#include <SDL_loadso.h>

#include <bit>
#include <string>

namespace engine {

#ifdef __EMSCRIPTEN__
// The browser build links SDL2_mixer, SDL2_image and SDL2_ttf into the page: there is nothing
// to open, and a function is found by name in the table of those it links
// (engine/SharedLibraryWeb.cpp). Null for any other name.
void* linkedFunction(const char* name);
#endif

// A shared library opened on first use through SDL_LoadObject rather than by the loader at
// start-up, so a run pays only for the libraries it needs. Each table of functions
// (engine/*Library.h) opens its library once and keeps it for the whole process.
class SharedLibrary {
  public:
    // Null handle, with SDL's reason (the loader's) in *error, when it cannot be opened.
    explicit SharedLibrary(std::string file, std::string* error) : file_(std::move(file)) {
#ifdef __EMSCRIPTEN__
        (void)error;
        handle_ = this;  // linked in
#else
        handle_ = SDL_LoadObject(file_.c_str());
        if (!handle_ && error) *error = "cannot load " + file_ + ": " + SDL_GetError();
#endif
    }

    bool loaded() const {
        return handle_ != nullptr;
    }
    const std::string& file() const {
        return file_;
    }

    // Sets a typed function pointer to the library's function of that name; false, with a
    // reason that names the library and the function, when it is not there.
    template <class Function>
    bool bind(const char* name, Function*& function, std::string* error) const {
#ifdef __EMSCRIPTEN__
        void* address = linkedFunction(name);
        if (!address && error) *error = file_ + " has no " + name + ": not linked into the page";
#else
        void* address = handle_ ? SDL_LoadFunction(handle_, name) : nullptr;
        if (!address && error) *error = file_ + " has no " + name + ": " + SDL_GetError();
#endif
        function = address ? std::bit_cast<Function*>(address) : nullptr;
        return address != nullptr;
    }

  private:
    std::string file_;
    void* handle_ = nullptr;
};

}  // namespace engine
