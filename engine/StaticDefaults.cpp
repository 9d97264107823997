/*
 * Keeps one process-wide table, guarded by a mutex, from a variable's address to a shared copy of
 * its value.
 */
#include "engine/StaticDefaults.h"

#include <map>
#include <mutex>

namespace engine::detail {

std::shared_ptr<const void> recordDefault(const void* address,
                                          std::shared_ptr<const void> (*copy)(const void*)) {
    static std::mutex mutex;
    static std::map<const void*, std::shared_ptr<const void>> recorded;
    const std::lock_guard lock(mutex);
    // An existing entry is left alone, so later changes to the variable never reach its copy.
    auto [it, added] = recorded.try_emplace(address);
    if (added) it->second = copy(address);
    return it->second;
}

}  // namespace engine::detail
