#include "game/input/InputTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/input/TouchController.h"
#include "game/input/TouchManager.h"

namespace game {

void RegisterInputTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Register<TouchManager>("TouchManager").Field("ignoreUITouches", &TouchManager::ignoreUITouches);
    r.Register<TouchController>("TouchController");
}

}  // namespace game
