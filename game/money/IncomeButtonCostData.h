#pragma once

#include <vector>

namespace game {

// Designer asset: the price of each upgrade level, indexed by the saved level (from 1).
struct IncomeButtonCostData {
    std::vector<int> CostList;
};

}  // namespace game
