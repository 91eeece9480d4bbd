#include "content/staff_layout.h"

// Everything is constexpr; this unit checks the header builds on its own.
static_assert(content::staff_step(64) == 0);   // E4 on the bottom line
static_assert(content::staff_step(77) == 8);   // F5 on the top line
static_assert(content::staff_step(55) == -5);  // G3
