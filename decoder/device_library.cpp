// The device library loaded from beside this library (or beside the
// program), and the helper program that lists the devices while it is not
// loaded.
#include "device_library.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace xaudio {

namespace {

// The folder of `path`, with a trailing slash; empty without one.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The folder of this library.
std::string ownFolder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ownFolder), &info) || !info.dli_fname)
        return {};
    return folderOf(info.dli_fname);
}

// The folder of the running program.
std::string executableFolder() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : folderOf(path.string());
}

// Where the device library and its helper are looked for: beside this
// library, where they are installed with it, then beside the program, for a
// copy of this library alone in the program folder (which the player loads
// first) beside an installed program.
std::vector<std::string> deviceFolders() {
    std::vector<std::string> folders{ownFolder()};
    const std::string program = executableFolder();
    if (!program.empty() && program != folders.front())
        folders.push_back(program);
    return folders;
}

// The first of deviceFolders() that holds the device library; the first of
// them when none does. The helper is taken from the same folder, so that it
// lists what that library would.
const std::string& deviceFolder() {
    static const std::string folder = [] {
        const std::vector<std::string> folders = deviceFolders();
        for (const std::string& candidate : folders)
            if (access((candidate + XA_DEVICE_LIBRARY_NAME).c_str(), R_OK) == 0)
                return candidate;
        return folders.front();
    }();
    return folder;
}

struct Loaded {
    const DeviceEntries* entries = nullptr;
    std::string error;
};

std::atomic<bool> g_loaded{false};

Loaded load() {
    Loaded loaded;
    const std::string path = deviceFolder() + XA_DEVICE_LIBRARY_NAME;
    // Kept loaded for the rest of the process: outputs made by it may live
    // until the player ends, and libasound and libpulse keep global state.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        std::string looked;
        for (const std::string& folder : deviceFolders())
            looked += (looked.empty() ? "" : " or ") + (folder.empty() ? std::string(".") : folder);
        loaded.error =
            std::string("Cannot load the sound outputs (" XA_DEVICE_LIBRARY_NAME " in ") + looked +
            "): " + (why ? why : path.c_str());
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
    const std::string helper = deviceFolder() + "xaudio-devices";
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
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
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

std::thread preloadDeviceEntries(bool warmServer) {
    if (g_loaded)
        return {};
    return std::thread([warmServer] {
        const DeviceEntries* entries = deviceEntries();
        if (entries && warmServer)
            entries->warmSystemOutput();
    });
}

std::vector<OutputDevice> listOutputDevicesAside(std::string* why) {
    std::vector<OutputDevice> devices;
    if (!g_loaded && listByHelper(devices))
        return devices;
    if (const DeviceEntries* entries = deviceEntries(why))
        return entries->listOutputDevices();
    return devices;
}

} // namespace xaudio
