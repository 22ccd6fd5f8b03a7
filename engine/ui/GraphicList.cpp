/*
 * Dead handles are erased on each read, so destroyed graphics need not unregister.
 */
#include "engine/ui/GraphicList.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

const std::vector<Handle<Graphic>>& GraphicList::Live() {
    std::erase_if(graphics_, [](const Handle<Graphic>& h) { return !h; });
    return graphics_;
}

}  // namespace engine
