/*
 * Keeps an id and a weak table handle, and looks the object up afresh on each call.
 */
#include "engine/ObjectRef.h"

#include "engine/Engine.h"
#include "engine/Object.h"

namespace engine {

ObjectRef::ObjectRef(Object* object) {
    if (!object) return;
    table_ = object->engine().objectTable();
    id_ = object->id();
}

Object* ObjectRef::get() const {
    if (id_ == 0) return nullptr;
    // The lock fails once the table is freed, and otherwise holds it through the lookup.
    const std::shared_ptr<const ObjectTable> table = table_.lock();
    if (!table) return nullptr;
    auto it = table->objects.find(id_);
    return it == table->objects.end() ? nullptr : it->second;
}

Object* ObjectRef::live() const {
    Object* o = get();
    return o && !o->removed() ? o : nullptr;
}

}  // namespace engine
