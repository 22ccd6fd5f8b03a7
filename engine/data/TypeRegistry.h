#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/DataCheck.h"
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
    // The class's own checks of its designer values (`self` as for fields), run on every
    // object built from data once its references are resolved. Not inherited.
    std::vector<std::function<void(const void* self, const DataCheck& check)>> checks;
    // String fields that hold a generated GUID key; `storeys validate-data --fill-keys` writes
    // new GUIDs into the empty ones.
    std::vector<std::string> keyFields;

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
    // A designer field with a rule: `check` gives the reason a value read is refused, or an
    // empty text when it is fine. A refused value is a data error at the field's path.
    template <class Owner, class V>
    TypeBuilder& Field(std::string name, V Owner::*member, std::function<std::string(const V&)> check) {
        static_assert(std::is_base_of_v<Owner, T> || std::is_same_v<Owner, T>);
        bool script = info_->kind == TypeInfo::Kind::Script;
        info_->fields.push_back(
            {std::move(name),
             [member, script, check](void* self, const Json& j, LoadContext& ctx, const std::string& path) {
                 T* t = script ? dynamic_cast<T*>(static_cast<Component*>(self)) : static_cast<T*>(self);
                 if (!FieldCodec<V>::Read(j, t->*member, ctx, path)) return false;
                 std::string reason = check(t->*member);
                 if (reason.empty()) return true;
                 ctx.Error(path, reason);
                 return false;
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
    // A check of the designer values of each object of this class, reported as DataErrors
    // naming the file and field (see DataCheck). Data that fails it is not loaded.
    TypeBuilder& Check(std::function<void(const T&, const DataCheck&)> check) {
        bool script = info_->kind == TypeInfo::Kind::Script;
        info_->checks.push_back([check = std::move(check), script](const void* self, const DataCheck& c) {
            const T* t = script ? dynamic_cast<const T*>(static_cast<const Component*>(self))
                                : static_cast<const T*>(self);
            if (t) check(*t, c);
        });
        return *this;
    }
    // A string field holding a key that designer data must give as a GUID (IsGuid), unique in
    // `space` across all data. Keys are never made at run time: a key made anew each run
    // would forget what was saved under the old one.
    template <class Owner>
    TypeBuilder& KeyField(std::string name, std::string Owner::*member, std::string space) {
        Field(name, member);
        info_->keyFields.push_back(name);
        return Check([name, member, space](const T& t, const DataCheck& c) {
            const std::string& key = t.*member;
            if (key.find_first_not_of(" \t\r\n") == std::string::npos)
                c.Error(name,
                        name + " is empty; storeys validate-data --fill-keys writes a new GUID into it");
            else if (!IsGuid(key))
                c.Error(name, name + " '" + key +
                                  "' is not a GUID (36 characters: lowercase hexadecimal digits 8-4-4-4-12)");
            else
                c.Unique(space, name, key);
        });
    }
    // Takes over every field of an already registered base class (not its checks).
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

    // Adds a check to a class registered by another module (a game rule on an engine asset).
    // False when T is not registered.
    template <class T>
    bool AddCheck(std::function<void(const T&, const DataCheck&)> check) {
        auto it = byType_.find(typeid(T));
        if (it == byType_.end()) return false;
        TypeBuilder<T>(*it->second).Check(std::move(check));
        return true;
    }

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
