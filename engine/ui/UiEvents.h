#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

namespace engine {

// A script method that designer data may bind to a UI event, found by its name.
template <class... Args>
struct UiMethod {
    std::string name;
    std::string className;
    std::function<Component*(const GameObject&)> find;  // the script of the class on an object
    std::function<void(Component&, Args...)> call;
};

// The bindable methods taking Args..., by name. Several classes may share a method name; a
// binding picks the one whose class is on its target object.
template <class... Args>
class UiMethodTable {
public:
    static UiMethodTable& Instance() {
        static UiMethodTable table;
        return table;
    }

    template <class C>
    void Add(std::string name, void (C::*method)(Args...)) {
        auto m = std::make_shared<UiMethod<Args...>>();
        m->name = std::move(name);
        m->className = SimpleTypeName<C>();
        m->find = [](const GameObject& go) -> Component* { return go.GetComponent<C>(); };
        m->call = [method](Component& c, Args... args) { (static_cast<C&>(c).*method)(args...); };
        // Registering again replaces, like type registration.
        std::erase_if(methods_,
                      [&](const auto& e) { return e->name == m->name && e->className == m->className; });
        methods_.push_back(std::move(m));
    }

    std::vector<std::shared_ptr<const UiMethod<Args...>>> Named(const std::string& name) const {
        std::vector<std::shared_ptr<const UiMethod<Args...>>> out;
        for (const auto& m : methods_)
            if (m->name == name) out.push_back(m);
        return out;
    }

private:
    std::vector<std::shared_ptr<const UiMethod<Args...>>> methods_;
};

// Makes script methods bindable from data, e.g.
//   UiEvents::RegisterMethod<UIMainMenu>("OnPlayButtonClick", &UIMainMenu::OnPlayButtonClick);
class UiEvents {
public:
    template <class C, class... Args>
    static void RegisterMethod(std::string name, void (C::*method)(Args...)) {
        UiMethodTable<Args...>::Instance().template Add<C>(std::move(name), method);
    }
};

}  // namespace engine
