// The instance lock: who of several simultaneous starts becomes the instance.
#include "entry/instancelock.h"

#include "entry/instanceclient.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace vardeck::core {

std::string instanceLockPath(const std::string& socketPath) {
    return socketPath + ".lock";
}

std::optional<InstanceLock> InstanceLock::tryAcquire(const std::string& path) {
    // Close-on-exec: a program the instance starts must not keep the claim.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return std::nullopt;
    int result;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return InstanceLock(fd);
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

InstanceRole findOrClaimInstance(const std::string& socketPath, int waitMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    const std::string lockPath = instanceLockPath(socketPath);
    for (;;) {
        InstanceRole role;
        if ((role.instance = InstanceClient::find(socketPath)))
            return role;
        // The instance answers once its windows exist; until then its lock
        // tells that it is on the way.
        if ((role.lock = InstanceLock::tryAcquire(lockPath)))
            return role;
        if (Clock::now() >= deadline)
            return role;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace vardeck::core
