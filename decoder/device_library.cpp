// The device library loaded from beside this library, and the helper
// program that lists the devices while it is not loaded.
#include "device_library.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace xaudio {

namespace {

// The folder of this library, with a trailing slash: the device library
// and its helper are installed beside it.
std::string ownFolder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ownFolder), &info) || !info.dli_fname)
        return {};
    const std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

struct Loaded {
    const DeviceEntries* entries = nullptr;
    std::string error;
};

std::atomic<bool> g_loaded{false};

Loaded load() {
    Loaded loaded;
    const std::string path = ownFolder() + XA_DEVICE_LIBRARY_NAME;
    // Kept loaded for the rest of the process: outputs made by it may live
    // until the player ends, and libasound and libpulse keep global state.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        loaded.error = std::string("Cannot load the sound outputs: ") + (why ? why : path.c_str());
        return loaded;
    }
    using Entry = const DeviceEntries* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, "xaudio_device_entries"));
    loaded.entries = entry ? entry() : nullptr;
    if (!loaded.entries)
        loaded.error = "The sound outputs library lacks xaudio_device_entries";
    g_loaded = loaded.entries != nullptr;
    return loaded;
}

// One device per line from the helper: name, description, driver, device,
// separated by tabs. Nothing when it cannot be run or fails.
bool listByHelper(std::vector<OutputDevice>& devices) {
    const std::string helper = ownFolder() + "xaudio-devices";
    int pipeEnds[2];
    if (access(helper.c_str(), X_OK) != 0 || pipe2(pipeEnds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Trying each device, the sound libraries complain about those that
    // cannot play (JACK's without its server): that is the answer sought.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Nothing else of the player's (its instance lock, its sockets) reaches
    // the helper.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    char* const argv[] = {const_cast<char*>(helper.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, helper.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string text;
    if (spawned == 0) {
        char buffer[4096];
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            text.append(buffer, static_cast<size_t>(n));
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    std::vector<OutputDevice> listed;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string fields[4];
        size_t field = 0;
        for (size_t i = at; i < end; ++i) {
            if (text[i] == '\t' && field < 3)
                ++field;
            else
                fields[field] += text[i];
        }
        if (field == 3)
            listed.push_back({fields[0], fields[1], fields[2], fields[3]});
        at = end + 1;
    }
    if (listed.empty())
        return false;
    devices = std::move(listed);
    return true;
}

} // namespace

const DeviceEntries* deviceEntries(std::string* why) {
    static const Loaded loaded = load(); // thread-safe one-time initialisation
    if (!loaded.entries && why)
        *why = loaded.error;
    return loaded.entries;
}

std::thread preloadDeviceEntries() {
    if (g_loaded)
        return {};
    return std::thread([] { deviceEntries(); });
}

std::vector<OutputDevice> listOutputDevicesAside() {
    std::vector<OutputDevice> devices;
    if (!g_loaded && listByHelper(devices))
        return devices;
    if (const DeviceEntries* entries = deviceEntries())
        return entries->listOutputDevices();
    return devices;
}

} // namespace xaudio
