#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "engine/data/FieldCodec.h"
#include "engine/ui/UiEvents.h"

namespace engine {

// An event whose listeners are bound in designer data (a button's click) and, at run time, by
// code. Invoke calls the bound methods in data order, then the code listeners. A bound method
// whose script was destroyed is skipped.
//
// In data: "onClick": [{"target": "<object id>", "method": "OnPlayButtonClick"}]
template <class... Args>
class UiEvent {
public:
    struct Binding {
        Handle<Component> target;
        std::shared_ptr<const UiMethod<Args...>> method;
    };

    std::vector<Binding> bindings;
    Action<Args...> listeners;

    // Binds a registered method from code, as data would; false when `target` has no
    // registered method of that name.
    template <class C>
    bool Bind(C& target, const std::string& methodName) {
        for (const auto& m : UiMethodTable<Args...>::Instance().Named(methodName)) {
            if (m->find(target.gameObject()) == &target) {
                bindings.push_back({Handle<Component>(&target), m});
                return true;
            }
        }
        return false;
    }

    void Invoke(Args... args) const {
        std::vector<Binding> calls = bindings;  // a handler may rebind
        for (const Binding& b : calls)
            if (Component* c = b.target.Get()) b.method->call(*c, args...);
        listeners.Invoke(args...);
    }
};

template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
    static bool Read(const Json& j, UiEvent<Args...>& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_array())
            return ctx.Error(path, "expected a list of bindings, found " + JsonTypeName(j)), false;
        out.bindings.assign(j.size(), {});
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            std::string at = path + "/" + std::to_string(i);
            const Json& e = j[i];
            if (!e.is_object() || !e.contains("target") || !e["target"].is_string() ||
                !e.contains("method") || !e["method"].is_string()) {
                ctx.Error(at, "a binding needs \"target\" (an object id) and \"method\" (a method name)");
                ok = false;
                continue;
            }
            for (const auto& [key, value] : e.items())
                if (key != "target" && key != "method") {
                    ctx.Error(at + "/" + key, "unknown field '" + key + "' of a binding");
                    ok = false;
                }
            std::string methodName = e["method"].get<std::string>();
            auto candidates = UiMethodTable<Args...>::Instance().Named(methodName);
            if (candidates.empty()) {
                ctx.Error(at + "/method",
                          "unknown method '" + methodName + "' (not registered for UI events)");
                ok = false;
                continue;
            }
            std::string id = e["target"].get<std::string>();
            auto* binding = &out.bindings[i];
            ctx.ResolveObject(
                at + "/target", id, [binding, candidates, &ctx, at, id, methodName](GameObject* go) {
                    if (!go) return;
                    for (const auto& m : candidates) {
                        if (Component* c = m->find(*go)) {
                            binding->target = Handle<Component>(c);
                            binding->method = m;
                            return;
                        }
                    }
                    ctx.Error(at + "/target",
                              "object '" + id + "' has no script with the method '" + methodName + "'");
                });
        }
        return ok;
    }
};

}  // namespace engine
