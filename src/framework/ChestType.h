#pragma once

namespace Vostrel {

// The two chests of the shop.
enum class CHESTTYPE : int { NORMAL = 0, RARE = 1 };

}  // namespace Vostrel
