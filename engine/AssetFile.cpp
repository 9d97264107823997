#include "engine/AssetFile.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace engine {

namespace {

void setError(AssetError* error, bool missing, std::string reason) {
    if (!error) return;
    error->missing = missing;
    error->reason = std::move(reason);
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder, not a file";
    if (S_ISFIFO(mode)) return "a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a regular file";
    if (S_ISSOCK(mode)) return "a socket, not a regular file";
    return "not a regular file";
}

}  // namespace

SDL_RWops* openAsset(const std::string& path, AssetError* error) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer; what was opened is then
    // checked before a byte is read, on the descriptor itself, so nothing can swap it meanwhile.
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int e = errno;
#ifdef __ANDROID__
        // Not a file on disk: a relative name may still be an asset inside the package.
        if (e == ENOENT && !path.empty() && path.front() != '/')
            if (SDL_RWops* packed = SDL_RWFromFile(path.c_str(), "rb")) return packed;
#endif
        setError(
            error, e == ENOENT || e == ENOTDIR,
            e == ENOENT ? "no such file" : std::error_code(e, std::generic_category()).message());
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int e = errno;
        ::close(fd);
        setError(error, false,
                 info.st_mode ? kindOf(info.st_mode)
                              : std::error_code(e, std::generic_category()).message());
        return nullptr;
    }
    std::FILE* stream = ::fdopen(fd, "rb");
    if (!stream) {
        const int e = errno;
        ::close(fd);
        setError(error, false, std::error_code(e, std::generic_category()).message());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);
    if (!rw) {
        std::fclose(stream);
        setError(error, false, SDL_GetError());
    }
    return rw;
}

std::optional<std::string> readAsset(const std::string& path, AssetError* error) {
    SDL_RWops* rw = openAsset(path, error);
    if (!rw) return std::nullopt;
    std::size_t size = 0;
    void* data = SDL_LoadFile_RW(rw, &size, 1);
    if (!data) {
        setError(error, false, SDL_GetError());
        return std::nullopt;
    }
    std::string bytes(static_cast<const char*>(data), size);
    SDL_free(data);
    return bytes;
}

}  // namespace engine
