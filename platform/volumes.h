// Volumes: the mount points that stand for drive letters, their drive types
// and labels, and re-locating a missing file by the label of its volume.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vardeck::platform {

// Drive types in the Windows numbering; a song's DriveTypeMask has bit n
// for type n + 2.
enum class DriveType : uint8_t {
    Unknown = 0,
    NoRoot = 1,
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CdRom = 5,
    RamDisk = 6,
};

// One line of /proc/self/mountinfo that holds files.
struct MountEntry {
    std::string mountPoint; // unescaped ("\040" is a blank)
    std::string source;     // the mount source, e.g. "/dev/sdb1" or "host:/export"
    std::string fsType;     // e.g. "ext4", "iso9660", "fuse.sshfs"
    unsigned major = 0;     // device number as the kernel reports it
    unsigned minor = 0;
};

// Parses the text of /proc/self/mountinfo, in mount order. Pseudo file
// systems (proc, sysfs, cgroup, devpts...) and malformed lines are skipped.
std::vector<MountEntry> parseMountInfo(std::string_view text);

// The drive type of a file system type; `removableDevice` says whether the
// device behind it is removable (only asked for local block file systems).
DriveType driveTypeOf(std::string_view fsType, bool removableDevice);

// A mounted volume as the drive list shows it.
struct Volume {
    std::string mountPoint;
    DriveType type = DriveType::Unknown;
    std::string label; // empty when the volume has none
};

// The mounted volumes and the label of the volume holding a path. The
// system's table reads /proc/self/mountinfo; tests build one from text.
class VolumeTable {
public:
    virtual ~VolumeTable() = default;
    // The volumes in mount order (the last mounted last).
    virtual std::vector<Volume> volumes() const = 0;
    // The label of the volume holding `path`; empty when it has none or the
    // volume cannot be found.
    virtual std::string labelOf(const std::string& path) const = 0;
};

// A volume table over a fixed mountinfo text. `labelFor` and `isRemovable`
// answer for a mount entry (the system asks /dev/disk/by-label and sysfs).
class MountInfoVolumeTable : public VolumeTable {
public:
    using LabelLookup = std::function<std::string(const MountEntry&)>;
    using RemovableLookup = std::function<bool(const MountEntry&)>;

    MountInfoVolumeTable(std::string_view mountInfo, LabelLookup labelFor,
                         RemovableLookup isRemovable);

    std::vector<Volume> volumes() const override;
    // The volume is the mount with the same device number as the file when
    // the file exists, else the deepest mount point that contains `path`.
    std::string labelOf(const std::string& path) const override;

    const std::vector<MountEntry>& entries() const { return m_entries; }

private:
    std::vector<MountEntry> m_entries;
    LabelLookup m_labelFor;
    RemovableLookup m_isRemovable;
};

// The volume table of this machine. Labels are cached per device and the
// cache is dropped whenever the kernel reports a change of the mount table,
// so analysing thousands of files reads the table once.
const VolumeTable& systemVolumes();

// The label of the volume holding `path`, from /dev/disk/by-label (the
// udev names, "\x20"-style escapes undone); empty when it has none.
std::string systemLabelOf(const std::string& path);

// The same for a file already looked at: `device` is its st_dev.
std::string systemLabelOf(const std::string& path, uint64_t device);

// Re-locates `path` (already expanded) when no file exists there: the
// volumes are examined from the last mounted to the first, skipping those of
// unknown type or whose type bit is clear in `driveTypeMask`; the first one
// labelled exactly `label` takes the place of the volume the path was on.
// That old mount point is the path's part up to its first folder named like
// the label (desktop mounters name mount points after labels), else the
// deepest current mount point above the path. When both readings apply, the
// one under which the file exists wins. Returns `path` unchanged when the
// file exists, when `label` is empty, or when no volume matches.
std::string relocateByLabel(const std::string& path, const std::string& label,
                            uint8_t driveTypeMask, const VolumeTable& table);

} // namespace vardeck::platform
