#pragma once

#include <bit>
#include <string>
#include <utility>

namespace engine {

// A shared library opened on first use rather than by the loader at start-up, so a run pays
// only for the libraries it needs. Once opened it stays loaded for the whole process.
class DynamicLibrary {
  public:
    // The library of that file name (searched as the loader would); the same one on every call
    // after it first opened. Null, with the loader's reason in *error, when it cannot be opened.
    static const DynamicLibrary* load(const std::string& file, std::string* error);

    const std::string& file() const { return file_; }
    // Null, with a reason that names the library and the symbol, when it is not there.
    void* symbol(const char* name, std::string* error) const;
    // Sets a typed function pointer to the library's function of that name.
    template <class Function>
    bool bind(const char* name, Function*& function, std::string* error) const {
        void* address = symbol(name, error);
        function = address ? std::bit_cast<Function*>(address) : nullptr;
        return address != nullptr;
    }

  private:
    DynamicLibrary(std::string file, void* handle) : file_(std::move(file)), handle_(handle) {}

    std::string file_;
    // The loader's; unused by the browser build, which links the libraries into the page.
    [[maybe_unused]] void* handle_;
};

}  // namespace engine
