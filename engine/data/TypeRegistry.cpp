/*
 * Keeps one TypeInfo per registered name and finds it by name or by C++ type. Add is the only
 * writer here and keeps both maps pointing at the same entry; an unknown key gives null.
 */
#include "engine/data/TypeRegistry.h"

#include <cstdio>

namespace engine {

std::string OutOfRange(double value, double min, double max) {
    char text[128];
    std::snprintf(text, sizeof text, "%g is out of range: expected a value from %g to %g", value, min, max);
    return text;
}

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type, TypeInfo::Kind kind) {
    // Registering again replaces the earlier entry, so repeated registration is harmless.
    auto it = byName_.find(name);
    TypeInfo* info;
    if (it != byName_.end()) {
        info = it->second;
        // The old type key must go before the reset wipes info->type, or the old type would still
        // lead here. Reusing the entry keeps pointers handed out earlier valid.
        byType_.erase(info->type);
        *info = TypeInfo{};
    } else {
        // Each entry is its own allocation, so growth of types_ never moves it.
        types_.push_back(std::make_unique<TypeInfo>());
        info = types_.back().get();
    }
    info->kind = kind;
    info->name = name;
    info->type = type;
    byName_[std::move(name)] = info;
    byType_[type] = info;
    return *info;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

}  // namespace engine
