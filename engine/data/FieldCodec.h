#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeName.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

using Json = nlohmann::json;

class LoadContext;
class Template;

class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Reports an error at a JSON path of the file being read.
    virtual void Error(const std::string& path, const std::string& message) = 0;
    // Asks for the object with this id in the same file once every object exists; `resolve`
    // gets it (null if no such id, after an error was reported).
    virtual void ResolveObject(const std::string& path, const std::string& id,
                               std::function<void(GameObject*)> resolve) = 0;
    // The data folder's file at `relativePath`, loaded (and cached) as an asset or template.
    virtual std::shared_ptr<const void> LoadAsset(const std::string& path, const std::string& relativePath,
                                                  const std::type_info& type) = 0;
    virtual std::shared_ptr<const Template> LoadTemplate(const std::string& path,
                                                         const std::string& relativePath) = 0;
    // The full path of a non-JSON data file (a recorded sound) inside the data folder; empty,
    // after an error, when the name leads outside it or nothing is readable from here.
    virtual std::string DataFilePath(const std::string& path, const std::string& relativePath) {
        Error(path, "cannot read the file '" + relativePath + "' here");
        return {};
    }
    // Reads a registered record type (a nested designer struct) into `out`.
    virtual bool ReadRecord(const Json& j, void* out, const std::type_info& type,
                            const std::string& path) = 0;
    virtual bool HasRecord(const std::type_info& type) const = 0;
};

// How a designer value of type T is read from JSON. Specialize it for a new field type:
//   template <> struct FieldCodec<MyType> {
//       static bool Read(const Json& j, MyType& out, LoadContext& ctx, const std::string& path);
//   };
// Read reports every problem through ctx.Error(path, message) and returns false.
// Any class type without a codec of its own must be a registered record
// (TypeRegistry::RegisterRecord): a nested designer struct such as a list entry.
template <class T, class Enable = void>
struct FieldCodec {
    static bool Read(const Json& j, T& out, LoadContext& ctx, const std::string& path) {
        return ctx.ReadRecord(j, &out, typeid(T), path);
    }
};

std::string JsonTypeName(const Json& j);

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_boolean())
            return ctx.Error(path, "expected true or false, found " + JsonTypeName(j)), false;
        out = j.get<bool>();
        return true;
    }
};

// Reads a whole number that fits [min, max]; a value out of that range is an error, never wrapped.
bool ReadWhole(const Json& j, int64_t min, uint64_t max, int64_t& signedOut, uint64_t& unsignedOut,
               LoadContext& ctx, const std::string& path);
// Reads a finite number no larger in magnitude than `max` (the largest value of the field's type).
bool ReadNumber(const Json& j, double max, double& out, LoadContext& ctx, const std::string& path);

template <class T>
bool ReadWholeAs(const Json& j, T& out, LoadContext& ctx, const std::string& path) {
    int64_t s = 0;
    uint64_t u = 0;
    if (!ReadWhole(j, static_cast<int64_t>(std::numeric_limits<T>::min()),
                   static_cast<uint64_t>(std::numeric_limits<T>::max()), s, u, ctx, path))
        return false;
    out = j.is_number_unsigned() ? static_cast<T>(u) : static_cast<T>(s);
    return true;
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Json& j, T& out, LoadContext& ctx, const std::string& path) {
        return ReadWholeAs(j, out, ctx, path);
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const Json& j, T& out, LoadContext& ctx, const std::string& path) {
        double value = 0;
        if (!ReadNumber(j, static_cast<double>(std::numeric_limits<T>::max()), value, ctx, path))
            return false;
        out = static_cast<T>(value);
        return true;
    }
};

// Enums are written as their numeric value.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const Json& j, T& out, LoadContext& ctx, const std::string& path) {
        std::underlying_type_t<T> value{};
        if (!ReadWholeAs(j, value, ctx, path)) return false;
        out = static_cast<T>(value);
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_string()) return ctx.Error(path, "expected a text, found " + JsonTypeName(j)), false;
        out = j.get<std::string>();
        return true;
    }
};

bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx,
                const std::string& path);

template <>
struct FieldCodec<Vector2> {
    static bool Read(const Json& j, Vector2& out, LoadContext& ctx, const std::string& path) {
        float v[2];
        if (!ReadFloats(j, v, 2, 2, ctx, path)) return false;
        out = {v[0], v[1]};
        return true;
    }
};

template <>
struct FieldCodec<Vector3> {
    static bool Read(const Json& j, Vector3& out, LoadContext& ctx, const std::string& path) {
        float v[3];
        if (!ReadFloats(j, v, 3, 3, ctx, path)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static bool Read(const Json& j, Quaternion& out, LoadContext& ctx, const std::string& path) {
        float v[3];
        if (!ReadFloats(j, v, 3, 3, ctx, path)) return false;
        out = Quaternion::Euler(v[0], v[1], v[2]);
        return true;
    }
};

// [r, g, b] or [r, g, b, a], components from 0 to 1.
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& out, LoadContext& ctx, const std::string& path) {
        float v[4] = {1, 1, 1, 1};
        if (!ReadFloats(j, v, 3, 4, ctx, path)) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
};

// A reference to a scene object, or to the first component of class T on it, by the object's
// "id" in the same file; null is written as null.
template <class T>
struct FieldCodec<Handle<T>> {
    static bool Read(const Json& j, Handle<T>& out, LoadContext& ctx, const std::string& path) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string())
            return ctx.Error(path, "expected the id of an object, found " + JsonTypeName(j)), false;
        std::string id = j.get<std::string>();
        Handle<T>* target = &out;
        if constexpr (std::is_same_v<T, GameObject>) {
            ctx.ResolveObject(path, id, [target](GameObject* go) {
                if (go) *target = Handle<T>(go);
            });
        } else {
            ctx.ResolveObject(path, id, [target, &ctx, path, id](GameObject* go) {
                if (!go) return;
                T* component = go->GetComponent<T>();
                if (!component) {
                    ctx.Error(path, "object '" + id + "' has no " + SimpleTypeName<T>());
                    return;
                }
                *target = Handle<T>(component);
            });
        }
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_array()) return ctx.Error(path, "expected a list, found " + JsonTypeName(j)), false;
        out.clear();
        out.resize(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i)
            ok = FieldCodec<T>::Read(j[i], out[i], ctx, path + "/" + std::to_string(i)) && ok;
        return ok;
    }
};

// A designer data asset (a JSON file under data/ holding a record of type T), by its path
// relative to the data folder. Loaded once per data folder and shared.
template <class T>
using AssetRef = std::shared_ptr<const T>;

template <class T>
struct FieldCodec<std::shared_ptr<const T>> {
    static bool Read(const Json& j, std::shared_ptr<const T>& out, LoadContext& ctx,
                     const std::string& path) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string())
            return ctx.Error(path, "expected the path of a data file, found " + JsonTypeName(j)), false;
        auto asset = ctx.LoadAsset(path, j.get<std::string>(), typeid(T));
        if (!asset) return false;
        out = std::static_pointer_cast<const T>(asset);
        return true;
    }
};

}  // namespace engine
