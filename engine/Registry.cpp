/*
 * Finds registered classes, and their fields and handlers, by name, and creates components from
 * them.
 */
#include "engine/Registry.h"

namespace engine {

const FieldInfo* ClassInfo::field(std::string_view n) const {
    // The first match wins, so a field registered before inherits() hides a base field of that
    // name.
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const HandlerInfo* ClassInfo::handler(std::string_view n) const {
    for (const auto& h : handlers)
        if (h.name == n) return &h;
    return nullptr;
}

const ClassInfo* Registry::find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second.get();
}

std::unique_ptr<Component> Registry::make(const ClassInfo& info) const {
    auto c = info.make();
    // The component does not own its ClassInfo, which must outlive it.
    c->class_ = &info;
    return c;
}

void Registry::resetStatics() const {
    for (const auto& [name, info] : classes_)
        if (info->resetStatics) info->resetStatics();
}

std::vector<std::string> Registry::classNames() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : classes_)
        names.push_back(name);
    return names;
}

}  // namespace engine
