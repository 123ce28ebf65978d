// The claim on being the instance: a lock file beside the instance's socket,
// held by the running instance from its first moment to its end. Starts that
// race each other (a file manager opening several files at once) settle who
// becomes the instance by it. Plain POSIX: a second start loads no toolkit.
#pragma once

#include "entry/instanceclient.h"

#include <optional>
#include <string>

namespace vardeck::core {

// The lock file of the instance listening at `socketPath`.
std::string instanceLockPath(const std::string& socketPath);

// An exclusive lock (flock) on a file, released when the object ends or the
// process exits, however it exits.
class InstanceLock {
public:
    // The lock on `path` (created, private to the user) when no other
    // process holds it; nullopt when another does or the file cannot be
    // opened.
    static std::optional<InstanceLock> tryAcquire(const std::string& path);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    ~InstanceLock();

private:
    explicit InstanceLock(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

// Who a start is: `instance` set when a running instance answered (hand the
// command line to it); `lock` set when this start became the instance; both
// empty when the start that holds the lock never came to answer within
// `waitMs` (this start then runs on its own).
struct InstanceRole {
    std::optional<InstanceClient> instance;
    std::optional<InstanceLock> lock;
};

// Asks the instance at `socketPath`; when none answers, claims the lock.
// When another start holds the lock, that start is still setting up: waits
// until it answers (or ends, leaving the lock free) and asks again.
InstanceRole findOrClaimInstance(const std::string& socketPath, int waitMs = 30000);

} // namespace vardeck::core
