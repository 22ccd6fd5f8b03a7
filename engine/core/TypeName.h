#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// "game::LevelManager" for a type in namespace game.
std::string FullTypeName(const std::type_info& type);
// "LevelManager": the full name without its namespaces.
std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string SimpleTypeName() {
    return SimpleTypeName(typeid(T));
}
template <class T>
std::string FullTypeName() {
    return FullTypeName(typeid(T));
}

}  // namespace engine
