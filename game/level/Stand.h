#pragma once

#include "engine/core/Routine.h"
#include "game/level/Store.h"

namespace game {

// A shop without door or interior: a customer waits where it arrived for 3 s, then pays.
class Stand : public Store {
public:
    void StoreTime(CustomerController& customerController) override;

private:
    engine::Routine StandRoutine(engine::Handle<CustomerController> customer);
};

}  // namespace game
