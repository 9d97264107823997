#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "shell/unused/DoorParameters.h"

namespace shell {

// The list of door parameter records, one per level; nothing fills its entries yet.
class DoorParameterList : public engine::Behaviour {
  public:
    static constexpr std::size_t kEntries = 301;
    static inline std::vector<std::unique_ptr<DoorParameters>> ListLevelPara =
        std::vector<std::unique_ptr<DoorParameters>>(kEntries);

    static void resetList();
    void onStart() override;
};

}  // namespace shell
