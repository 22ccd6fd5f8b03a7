#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/FieldCodec.h"

namespace engine {

// One designer field of a registered type. `self` is the Component* of a script, or the
// record itself for records and assets.
struct FieldInfo {
    std::string name;
    std::function<bool(void* self, const Json& value, LoadContext& ctx, const std::string& path)> read;
};

struct TypeInfo {
    enum class Kind { Script, Record, Asset };
    Kind kind = Kind::Script;
    std::string name;
    std::type_index type = typeid(void);
    std::vector<FieldInfo> fields;
    std::function<std::unique_ptr<Component>()> makeScript;  // scripts
    std::function<std::shared_ptr<void>()> makeRecord;       // records and assets
    std::function<bool(const Component&)> isInstance;        // scripts: is the component of this class

    const FieldInfo* FindField(const std::string& fieldName) const;
};

// "<value> is out of range: expected a value from <min> to <max>".
std::string OutOfRange(double value, double min, double max);

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

    // A designer field stored in a data member.
    template <class Owner, class V>
    TypeBuilder& Field(std::string name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T> || std::is_same_v<Owner, T>);
        bool script = info_->kind == TypeInfo::Kind::Script;
        info_->fields.push_back(
            {std::move(name),
             [member, script](void* self, const Json& j, LoadContext& ctx, const std::string& path) {
                 T* t = script ? dynamic_cast<T*>(static_cast<Component*>(self)) : static_cast<T*>(self);
                 return FieldCodec<V>::Read(j, t->*member, ctx, path);
             }});
        return *this;
    }
    // A designer field that only makes sense from `min` to `max`; other values are an error.
    template <class Owner, class V>
    TypeBuilder& Field(std::string name, V Owner::*member, V min, V max) {
        static_assert(std::is_base_of_v<Owner, T> || std::is_same_v<Owner, T>);
        static_assert(std::is_arithmetic_v<V>);
        bool script = info_->kind == TypeInfo::Kind::Script;
        info_->fields.push_back(
            {std::move(name), [member, script, min, max](void* self, const Json& j, LoadContext& ctx,
                                                         const std::string& path) {
                 T* t = script ? dynamic_cast<T*>(static_cast<Component*>(self)) : static_cast<T*>(self);
                 V v{};
                 if (!FieldCodec<V>::Read(j, v, ctx, path)) return false;
                 if (v < min || v > max) {
                     ctx.Error(path, OutOfRange(static_cast<double>(v), static_cast<double>(min),
                                                static_cast<double>(max)));
                     return false;
                 }
                 t->*member = v;
                 return true;
             }});
        return *this;
    }
    // A designer field written through a setter.
    template <class Owner, class V>
    TypeBuilder& Property(std::string name, void (Owner::*setter)(V)) {
        using Value = std::remove_cvref_t<V>;
        bool script = info_->kind == TypeInfo::Kind::Script;
        info_->fields.push_back(
            {std::move(name),
             [setter, script](void* self, const Json& j, LoadContext& ctx, const std::string& path) {
                 T* t = script ? dynamic_cast<T*>(static_cast<Component*>(self)) : static_cast<T*>(self);
                 Value v{};
                 if (!FieldCodec<Value>::Read(j, v, ctx, path)) return false;
                 (t->*setter)(v);
                 return true;
             }});
        return *this;
    }
    // Takes over every field of an already registered base class.
    template <class Base>
    TypeBuilder& Inherit();

private:
    TypeInfo* info_;
};

// Every class that designer data can name: scripts (components), records (nested structs in
// fields) and assets (records stored in a file of their own). Each module registers its
// classes once in a Register...Types() function.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    template <class T>
    TypeBuilder<T> Register(std::string name) {
        TypeInfo& info = Add(std::move(name), typeid(T), TypeInfo::Kind::Script);
        info.makeScript = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        return TypeBuilder<T>(info);
    }
    template <class T>
    TypeBuilder<T> RegisterRecord(std::string name) {
        TypeInfo& info = Add(std::move(name), typeid(T), TypeInfo::Kind::Record);
        info.makeRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        return TypeBuilder<T>(info);
    }
    template <class T>
    TypeBuilder<T> RegisterAsset(std::string name) {
        TypeInfo& info = Add(std::move(name), typeid(T), TypeInfo::Kind::Asset);
        info.makeRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        return TypeBuilder<T>(info);
    }

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;

private:
    TypeInfo& Add(std::string name, std::type_index type, TypeInfo::Kind kind);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
template <class Base>
TypeBuilder<T>& TypeBuilder<T>::Inherit() {
    const TypeInfo* base = TypeRegistry::Instance().Find(typeid(Base));
    if (base)
        for (const FieldInfo& f : base->fields) info_->fields.push_back(f);
    return *this;
}

}  // namespace engine
