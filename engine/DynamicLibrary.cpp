/*
 * Loads shared libraries through the system loader, keeps each opened one for later calls and
 * looks up symbols in them.
 */
#include "engine/DynamicLibrary.h"

#include <dlfcn.h>

#include <map>
#include <memory>

namespace engine {

namespace {

std::string loaderError() {
    const char* why = dlerror();
    return why ? why : "unknown reason";
}

}  // namespace

const DynamicLibrary* DynamicLibrary::load(const std::string& file, std::string* error) {
    // Keyed by the exact text of the file name. Failures are not stored, so a later call tries
    // again.
    static std::map<std::string, std::unique_ptr<DynamicLibrary>> opened;
    if (auto it = opened.find(file); it != opened.end()) return it->second.get();
    // Clears any older error, so that the text read afterwards belongs to this call.
    dlerror();
    // RTLD_NOW makes unresolved symbols fail here and not at a later call.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error) *error = "cannot load " + file + ": " + loaderError();
        return nullptr;
    }
    std::unique_ptr<DynamicLibrary> library(new DynamicLibrary(file, handle));
    return opened.emplace(file, std::move(library)).first->second.get();
}

void* DynamicLibrary::symbol(const char* name, std::string* error) const {
    dlerror();
    void* address = dlsym(handle_, name);
    // A symbol's address may itself be null, so dlerror() is what tells a failed lookup.
    if (const char* why = dlerror()) {
        if (error) *error = file_ + " has no " + name + ": " + why;
        return nullptr;
    }
    if (!address && error) *error = file_ + " has no " + name;
    return address;
}

}  // namespace engine
