// Mount table parsing, drive types, volume labels and re-location by label.
#include "platform/volumes.h"

#include "platform/filefacts.h"
#include "platform/hexdigit.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <unordered_map>

namespace vardeck::platform {

namespace {

// Types that parseMountInfo drops. Names are compared whole, so "fuse.portal" is dropped while
// another "fuse.x" stays. tmpfs is absent on purpose of the result: driveTypeOf turns it into a
// RamDisk.
constexpr std::array pseudoFileSystems = {
    "autofs",    "binfmt_misc", "bpf",      "cgroup",          "cgroup2",     "configfs",
    "debugfs",   "devpts",      "devtmpfs", "efivarfs",        "fusectl",     "hugetlbfs",
    "mqueue",    "nsfs",        "proc",     "pstore",          "rpc_pipefs",  "securityfs",
    "selinuxfs", "sysfs",       "tracefs",  "fuse.gvfsd-fuse", "fuse.portal",
};

// Types that driveTypeOf reports as Remote whatever the removable flag says. A FUSE file system
// needs its full "fuse.name" form here, since a bare "fuse" prefix is not looked for.
constexpr std::array remoteFileSystems = {
    "9p",        "afs",         "ceph",           "cifs",
    "davfs",     "fuse.davfs2", "fuse.glusterfs", "fuse.rclone",
    "fuse.s3fs", "fuse.sshfs",  "glusterfs",      "lustre",
    "ncpfs",     "nfs",         "nfs4",           "smb3",
    "smbfs",     "sshfs",
};

template <std::size_t N>
bool contains(const std::array<const char*, N>& list, std::string_view name) {
    // The elements are C strings but `name` is a string_view, so the comparison is by content and
    // not by pointer.
    return std::find(list.begin(), list.end(), name) != list.end();
}

// mountinfo escapes blank, tab, newline and backslash as "\ooo".
std::string unescapeOctal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // `i + 3 < size` makes sure three digits follow the backslash, also at the very end: in
        // "\040" i is 0 and 3 < 4 holds. A backslash without three octal digits is copied as it
        // stands.
        if (text[i] == '\\' && i + 3 < text.size() &&
            std::all_of(text.begin() + i + 1, text.begin() + i + 4,
                        [](char c) { return c >= '0' && c <= '7'; })) {
            // Three bits per digit: "\040" gives 0 << 6 | 4 << 3 | 0 = 32, a blank.
            out.push_back(
                char((text[i + 1] - '0') << 6 | (text[i + 2] - '0') << 3 | (text[i + 3] - '0')));
            // Skips the three digits; the loop's own ++i steps over the backslash.
            i += 3;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// udev names /dev/disk/by-label entries with "\xNN" for unsafe bytes.
std::string unescapeUdev(std::string_view text) {
    const auto hex = hexDigitValue;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Tests the length first, so the indexing after it stays inside the text. hexDigitValue is
        // taken to be negative for a character that is no hex digit; such a sequence is kept
        // literally.
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && hex(text[i + 2]) >= 0 &&
            hex(text[i + 3]) >= 0) {
            // "\x20" gives 2 << 4 | 0 = 32, a blank. Bytes above 0x7F come out one at a time, so a
            // multi-byte character is put together from several escapes.
            out.push_back(char(hex(text[i + 2]) << 4 | hex(text[i + 3])));
            i += 3;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

bool pathIsUnder(const std::string& path, const std::string& mountPoint) {
    // The root needs its own case: the test below wants a '/' right after the mount point, which
    // "/home" does not have after "/".
    if (mountPoint == "/")
        return !path.empty() && path.front() == '/';
    // The character after the prefix must be a '/' or the end of the path; otherwise
    // "/media/usb2/a" would count as lying under "/media/usb".
    return path.compare(0, mountPoint.size(), mountPoint) == 0 &&
           (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

std::string readWholeFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// device number -> label, from /dev/disk/by-label.
std::unordered_map<dev_t, std::string> readLabelDirectory() {
    std::unordered_map<dev_t, std::string> labels;
    DIR* dir = opendir("/dev/disk/by-label");
    if (!dir)
        return labels;
    // Skips "." and "..", along with other names that start with a dot.
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        struct stat st;
        // Flag 0 makes fstatat follow the symbolic link to the device node. The key is st_rdev,
        // the number of the device the node stands for; st_dev would be that of the file system
        // holding the node. If two labels lead to one device, emplace keeps the first one read.
        if (fstatat(dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISBLK(st.st_mode))
            labels.emplace(st.st_rdev, unescapeUdev(entry->d_name));
    }
    closedir(dir);
    return labels;
}

bool sysfsRemovable(const MountEntry& entry) {
    // Major 0 marks devices without a block device behind them, such as network mounts and tmpfs,
    // so there is nothing to look up in sysfs.
    if (entry.major == 0)
        return false;
    const std::string base =
        "/sys/dev/block/" + std::to_string(entry.major) + ":" + std::to_string(entry.minor);
    // A whole disk has its own "removable" file, a partition has not. /sys/dev/block/8:17 is a
    // link into the partition's directory, so ".." leads from there to the disk. The first file
    // that yields a character decides.
    for (const char* file : {"/removable", "/../removable"}) {
        std::ifstream in(base + file);
        char flag = 0;
        if (in >> flag)
            return flag == '1';
    }
    return false;
}

// The system's table: rebuilt when the kernel signals a mount change on
// /proc/self/mountinfo (poll reports POLLPRI), labels cached per device.
// The signal is looked at no more than every 100 ms: analysing a folder of
// songs then costs no extra system call per song.
class SystemVolumeTable : public VolumeTable {
public:
    std::vector<Volume> volumes() const override {
        std::lock_guard lock(m_mutex);
        refreshIfChanged();
        return m_table->volumes();
    }

    std::string labelOf(const std::string& path) const override {
        struct stat st;
        // A path that does not exist has no device number to use as a cache key, so the table
        // answers from the mount points and the result is not cached. The lock is confined to this
        // branch because the overload called below takes the same non-recursive mutex itself.
        if (stat(path.c_str(), &st) != 0) {
            std::lock_guard lock(m_mutex);
            refreshIfChanged();
            return m_table->labelOf(path);
        }
        return labelOf(path, st.st_dev);
    }

    std::string labelOf(const std::string& path, dev_t device) const {
        std::lock_guard lock(m_mutex);
        // Must come before the cache lookup: a changed mount table clears m_labelCache, and a
        // device number may by then belong to another volume.
        refreshIfChanged();
        const auto cached = m_labelCache.find(device);
        if (cached != m_labelCache.end())
            return cached->second;
        std::string label = m_table->labelOf(path);
        // An empty label is cached too, so unlabelled volumes are not looked up again for each
        // file.
        m_labelCache.emplace(device, label);
        return label;
    }

private:
    // Brings m_table up to date; the caller must hold m_mutex. The first call builds the table at
    // once. Later calls return early within 100 ms of the last check, then ask poll without
    // waiting, and rebuild only on a reported change.
    void refreshIfChanged() const {
        if (m_fd < 0)
            m_fd = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
        bool changed = !m_table;
        const auto now = std::chrono::steady_clock::now();
        if (!changed && now - m_lastCheck < std::chrono::milliseconds(100))
            return;
        // Set before the poll, so a check that finds no change also starts a new 100 ms pause.
        m_lastCheck = now;
        if (m_fd >= 0 && !changed) {
            pollfd watch{m_fd, POLLPRI, 0};
            // The kernel reports POLLERR even though it was not asked for, and it counts as a
            // change here.
            changed = poll(&watch, 1, 0) > 0 && (watch.revents & (POLLPRI | POLLERR));
        }
        if (!changed)
            return;
        // Reading the file through the watched descriptor clears the event.
        std::string text;
        if (m_fd >= 0) {
            // The descriptor stays open between rebuilds, so its offset stands where the last read
            // ended; without the seek a rebuild would get no text.
            lseek(m_fd, 0, SEEK_SET);
            char chunk[8192];
            ssize_t got;
            while ((got = read(m_fd, chunk, sizeof chunk)) > 0)
                text.append(chunk, std::size_t(got));
        } else {
            text = readWholeFile("/proc/self/mountinfo");
        }
        // Shared ownership because the lookup below is stored in a std::function inside the new
        // table: the map lives as long as the table, and copies of the lambda do not copy it.
        auto labels =
            std::make_shared<std::unordered_map<dev_t, std::string>>(readLabelDirectory());
        const auto labelFor = [labels](const MountEntry& entry) -> std::string {
            auto found = labels->find(makedev(entry.major, entry.minor));
            if (found != labels->end())
                return found->second;
            // Reached when the mount's own number has no label. The block device check keeps
            // sources such as "host:/export" or "tmpfs" from being taken for a device.
            struct stat st;
            // btrfs and friends report an anonymous device; the source names the real one.
            if (stat(entry.source.c_str(), &st) == 0 && S_ISBLK(st.st_mode)) {
                found = labels->find(st.st_rdev);
                if (found != labels->end())
                    return found->second;
            }
            return {};
        };
        m_table = std::make_unique<MountInfoVolumeTable>(text, labelFor, sysfsRemovable);
        // Cached labels came from the table just replaced, so they go with it.
        m_labelCache.clear();
    }

    mutable std::mutex m_mutex;
    mutable int m_fd = -1;
    mutable std::chrono::steady_clock::time_point m_lastCheck;
    mutable std::unique_ptr<MountInfoVolumeTable> m_table;
    mutable std::unordered_map<dev_t, std::string> m_labelCache;
};

} // namespace

std::vector<MountEntry> parseMountInfo(std::string_view text) {
    std::vector<MountEntry> entries;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        // Moved on before the line is examined, so each `continue` below goes to the next line and
        // cannot loop on the same one.
        lineStart = lineEnd + 1;

        std::vector<std::string_view> fields;
        std::size_t pos = 0;
        while (pos < line.size()) {
            // find returns npos for the last field; min turns that into the line's end. The `end >
            // pos` test drops empty fields between repeated blanks.
            const std::size_t end = std::min(line.find(' ', pos), line.size());
            if (end > pos)
                fields.push_back(line.substr(pos, end - pos));
            pos = end + 1;
        }
        // id parent major:minor root mountpoint options [optional...] - fstype source superopts
        const auto dash = std::find(fields.begin(), fields.end(), "-");
        // Six fixed fields come first, so the dash can be at index 6 at the earliest, later when
        // optional fields are present. The dash, type and source must exist; super options are not
        // needed.
        if (fields.size() < 6 || dash == fields.end() || dash - fields.begin() < 6 ||
            fields.end() - dash < 3)
            continue;
        MountEntry entry;
        const std::string_view device = fields[2];
        const auto colon = device.find(':');
        if (colon == std::string_view::npos)
            continue;
        // stoul throws when there are no digits or the number is too big; the line is then skipped
        // and parsing goes on.
        try {
            entry.major = unsigned(std::stoul(std::string(device.substr(0, colon))));
            entry.minor = unsigned(std::stoul(std::string(device.substr(colon + 1))));
        } catch (const std::exception&) {
            continue;
        }
        // Unescaped after the split, as an undone "\040" would otherwise be a field separator.
        entry.mountPoint = unescapeOctal(fields[4]);
        entry.fsType = unescapeOctal(dash[1]);
        entry.source = unescapeOctal(dash[2]);
        if (contains(pseudoFileSystems, entry.fsType) || entry.mountPoint.empty() ||
            entry.mountPoint.front() != '/')
            continue;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The order decides: remote, optical and memory file systems are settled by type alone, and the
// removable flag matters just for what is left. "udf" is CdRom even on a removable device.
DriveType driveTypeOf(std::string_view fsType, bool removableDevice) {
    if (contains(remoteFileSystems, fsType))
        return DriveType::Remote;
    if (fsType == "iso9660" || fsType == "udf")
        return DriveType::CdRom;
    if (fsType == "tmpfs" || fsType == "ramfs")
        return DriveType::RamDisk;
    return removableDevice ? DriveType::Removable : DriveType::Fixed;
}

MountInfoVolumeTable::MountInfoVolumeTable(std::string_view mountInfo, LabelLookup labelFor,
                                           RemovableLookup isRemovable)
    : m_entries(parseMountInfo(mountInfo)), m_labelFor(std::move(labelFor)),
      m_isRemovable(std::move(isRemovable)) {}

std::vector<Volume> MountInfoVolumeTable::volumes() const {
    std::vector<Volume> result;
    result.reserve(m_entries.size());
    for (const auto& entry : m_entries) {
        const bool removable = m_isRemovable && m_isRemovable(entry);
        result.push_back({entry.mountPoint, driveTypeOf(entry.fsType, removable),
                          m_labelFor ? m_labelFor(entry) : std::string()});
    }
    return result;
}

std::string MountInfoVolumeTable::labelOf(const std::string& path) const {
    const MountEntry* holder = nullptr;
    struct stat st;
    if (stat(path.c_str(), &st) == 0) {
        // No break on a match, so among mounts sharing a device number the one mounted last is
        // taken.
        for (const auto& entry : m_entries)
            if (makedev(entry.major, entry.minor) == st.st_dev)
                holder = &entry;
    }
    // Fallback for a missing file or a device number absent from the table. With `>=`, a later
    // mount on the same mount point replaces the earlier one it covers.
    if (!holder) {
        for (const auto& entry : m_entries)
            if (pathIsUnder(path, entry.mountPoint) &&
                (!holder || entry.mountPoint.size() >= holder->mountPoint.size()))
                holder = &entry;
    }
    return holder && m_labelFor ? m_labelFor(*holder) : std::string();
}

namespace {
const SystemVolumeTable& systemTable() {
    // Built on first use, once even with several threads calling. The object is const, yet its
    // mutable members are refreshed under its mutex.
    static const SystemVolumeTable table;
    return table;
}
} // namespace

const VolumeTable& systemVolumes() {
    return systemTable();
}

std::string systemLabelOf(const std::string& path) {
    return systemTable().labelOf(path);
}

std::string systemLabelOf(const std::string& path, uint64_t device) {
    return systemTable().labelOf(path, dev_t(device));
}

std::string relocateByLabel(const std::string& path, const std::string& label,
                            uint8_t driveTypeMask, const VolumeTable& table) {
    // No volume is examined when the file is still in place, so an existing file is not redirected
    // to another volume with the same label.
    if (label.empty() || regularFileExists(path))
        return path;
    const std::vector<Volume> volumes = table.volumes();

    std::string deepestMount;
    for (const auto& volume : volumes)
        if (pathIsUnder(path, volume.mountPoint) && volume.mountPoint.size() > deepestMount.size())
            deepestMount = volume.mountPoint;

    // Old mount point candidates: the first folder named like the label below
    // the deepest current mount (not the file name itself), then that mount.
    std::vector<std::string> oldRoots;
    // Position of the '/' before the next folder. For "/" that is 0, since its size of 1 would
    // point past the slash.
    std::size_t pos = deepestMount == "/" ? 0 : deepestMount.size();
    while (pos < path.size()) {
        const std::size_t start = pos + 1;
        const std::size_t end = path.find('/', start);
        // The last component has no '/' after it, which is how the file name stays out of the
        // comparison.
        if (end == std::string::npos)
            break;
        if (path.compare(start, end - start, label) == 0) {
            // Label "OLD", path "/media/OLD/a.mp3", deepest mount "/": the roots become
            // "/media/OLD" and "/". For a volume now at "/mnt/usb" they give "/mnt/usb/a.mp3" and
            // "/mnt/usb/media/OLD/a.mp3", tried in that order.
            oldRoots.push_back(path.substr(0, end));
            break;
        }
        pos = end;
    }
    if (!deepestMount.empty())
        oldRoots.push_back(deepestMount);
    if (oldRoots.empty())
        return path;

    for (auto volume = volumes.rbegin(); volume != volumes.rend(); ++volume) {
        // These two types have values below 2 and would make the shift count in the next test
        // negative.
        if (volume->type == DriveType::Unknown || volume->type == DriveType::NoRoot)
            continue;
        // CdRom is 5, so its bit is 5 - 2 = 3 and a mask of 8 admits it. The shift binds tighter
        // than the `&`.
        if (!(driveTypeMask >> (int(volume->type) - 2) & 1) || volume->label != label)
            continue;
        std::vector<std::string> candidates;
        for (const auto& root : oldRoots) {
            // `rest` must keep its leading '/'. Cutting the one character of "/" would lose it,
            // and putting "/" in front of `rest` would double it.
            const std::string rest = root == "/" ? path : path.substr(root.size());
            candidates.push_back(volume->mountPoint == "/" ? rest : volume->mountPoint + rest);
        }
        for (const auto& candidate : candidates)
            if (regularFileExists(candidate))
                return candidate;
        // The first matching volume ends the search even when neither file exists; the label
        // folder reading is preferred if there is one.
        return candidates.front();
    }
    return path;
}

} // namespace vardeck::platform
