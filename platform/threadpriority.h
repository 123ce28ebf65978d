// Priority of the calling thread, in the Windows scale the settings use:
// -15 idle, -2 lowest ... 2 highest, 15 time critical.
#pragma once

#include <optional>

namespace vardeck::platform {

// The priority of entry `index` of the program-priority list ("IDLE" -15,
// "Lowest" -2, "Below Normal" -1, "Normal" 0, "Above Normal" 1, "Highest" 2,
// "Time Critical" 15); none for an index outside the list (no entry chosen).
std::optional<int> priorityOfListEntry(int index);

// The nice value that stands for `priority`: the scale turned round (a higher
// priority is a lower nice value), clamped to -20..19.
int niceForPriority(int priority);

// Gives the calling thread the nice value of `priority`. A raise that needs
// privileges the process lacks fails silently; false then.
bool setCurrentThreadPriority(int priority);

} // namespace vardeck::platform
