// Thread priorities through setpriority on the thread's own id.
#include "platform/threadpriority.h"

#include <algorithm>
#include <iterator>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vardeck::platform {

std::optional<int> priorityOfListEntry(int index) {
    static constexpr int Priorities[] = {-15, -2, -1, 0, 1, 2, 15};
    if (index < 0 || index >= int(std::size(Priorities)))
        return std::nullopt;
    return Priorities[index];
}

int niceForPriority(int priority) {
    return std::clamp(-priority, -20, 19);
}

bool setCurrentThreadPriority(int priority) {
    // On Linux a thread id given to PRIO_PROCESS names that thread alone.
    const auto thread = static_cast<id_t>(::syscall(SYS_gettid));
    return ::setpriority(PRIO_PROCESS, thread, niceForPriority(priority)) == 0;
}

} // namespace vardeck::platform
