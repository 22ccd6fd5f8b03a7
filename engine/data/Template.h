#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/FieldCodec.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class DataLibrary;
class World;

// An object template: one object tree of designer data (a file whose top holds "root"),
// from which fresh copies are made at run time.
class Template {
public:
    Template(std::shared_ptr<const Json> document, std::string file, DataLibrary& library);

    const std::string& File() const { return file_; }
    const std::shared_ptr<const Json>& Document() const { return document_; }

    // A copy below `parent` with the template's own local placement; its creation and enable
    // calls run at once. Null (with the errors logged) when the data cannot be built.
    GameObject* Instantiate(World& world, GameObject* parent = nullptr) const;
    // The same, placed at a world position and rotation.
    GameObject* Instantiate(World& world, const Vector3& position, const Quaternion& rotation,
                            GameObject* parent = nullptr) const;

    // Whether the root of every copy holds a script for which `test` is true, told from the data
    // alone (a fresh script of each of the root's classes is shown to `test`), so that designer
    // data is checked before anything is built. A root made from another template is that one's.
    bool RootHasScript(const std::function<bool(const Component&)>& test) const;

private:
    bool RootHasScript(const std::function<bool(const Component&)>& test, int depth) const;

    std::shared_ptr<const Json> document_;
    std::string file_;
    DataLibrary* library_;
};

using TemplateRef = std::shared_ptr<const Template>;

// A template is named in data by its path relative to the data folder.
template <>
struct FieldCodec<std::shared_ptr<const Template>> {
    static bool Read(const Json& j, std::shared_ptr<const Template>& out, LoadContext& ctx,
                     const std::string& path) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string())
            return ctx.Error(path, "expected the path of a template file, found " + JsonTypeName(j)), false;
        out = ctx.LoadTemplate(path, j.get<std::string>());
        return out != nullptr;
    }
};

}  // namespace engine
