// Mount table, drive types, volume labels and re-location by label, on an
// injected mount table.
#include "platform/volumes.h"
#include "testhome.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

using namespace vardeck::platform;

namespace {

// Thirteen lines, of which proc, cgroup2 and the malformed one are dropped, leaving ten volumes
// numbered from 0 in this order. The STICK line has two optional fields before the lone dash and
// the others have none, so the type and source must be found from the dash, not by counting. \040
// is the octal escape for a blank in a mount point.
const char* const mountInfo =
    "22 1 0:20 / /proc rw,nosuid - proc proc rw\n"
    "27 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
    "40 27 8:17 / /media/alice/STICK rw,nosuid shared:1 master:2 - vfat /dev/sdb1 rw\n"
    "41 27 11:0 / /media/cdrom ro - iso9660 /dev/sr0 ro\n"
    "42 27 11:1 / /media/cdrom1 ro - udf /dev/sr1 ro\n"
    "43 27 0:50 / /mnt/nas\\040share rw - nfs4 host:/export rw\n"
    "44 27 0:51 / /run rw - tmpfs tmpfs rw\n"
    "45 27 0:52 / /home/alice/remote rw - fuse.sshfs alice@host: rw\n"
    "46 44 8:33 / /run/media/alice/MUSIC rw - ext4 /dev/sdc1 rw\n"
    "47 27 8:49 / /data/music rw - ext4 /dev/sdd1 rw\n"
    "48 27 8:65 / /media/alice/STICK1 rw - vfat /dev/sde1 rw\n"
    "this line is not a mount\n"
    "49 27 0:60 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n";

// Builds the table from the text above, with labels and the removable flag supplied by the two
// functions instead of real devices. STICK and MUSIC are each given to two devices, so that the
// choice between equal labels can be tested.
MountInfoVolumeTable makeTable() {
    // Static, because the lambda uses the map without capturing it and is still called after this
    // function has returned.
    static const std::map<std::string, std::string> labels = {
        {"/dev/sdb1", "STICK"}, {"/dev/sr0", "OLD DISC"}, {"/dev/sr1", "DISC"},
        {"/dev/sdc1", "MUSIC"}, {"/dev/sdd1", "MUSIC"},   {"/dev/sde1", "STICK"},
    };
    return MountInfoVolumeTable(
        mountInfo,
        [](const MountEntry& e) {
            const auto found = labels.find(e.source);
            return found == labels.end() ? std::string() : found->second;
        },
        [](const MountEntry& e) { return e.fsType == "vfat"; });
}

TEST(MountInfo, ParsesFieldsSkipsPseudoFileSystemsAndBadLines) {
    const auto entries = parseMountInfo(mountInfo);
    // An assertion and not an expectation, since the lines below index into the list.
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries[0].mountPoint, "/");
    EXPECT_EQ(entries[1].mountPoint, "/media/alice/STICK");
    EXPECT_EQ(entries[1].fsType, "vfat");
    EXPECT_EQ(entries[1].source, "/dev/sdb1");
    EXPECT_EQ(entries[1].major, 8u);
    EXPECT_EQ(entries[1].minor, 17u);
    EXPECT_EQ(entries[4].mountPoint, "/mnt/nas share");
    EXPECT_TRUE(parseMountInfo("").empty());
    EXPECT_TRUE(parseMountInfo("1 2 3\n\n- - -").empty());
}

TEST(MountInfo, DriveTypes) {
    const std::pair<const char*, DriveType> cases[] = {
        {"ext4", DriveType::Fixed},    {"btrfs", DriveType::Fixed},
        {"nfs", DriveType::Remote},    {"cifs", DriveType::Remote},
        {"smb3", DriveType::Remote},   {"fuse.sshfs", DriveType::Remote},
        {"iso9660", DriveType::CdRom}, {"udf", DriveType::CdRom},
        {"tmpfs", DriveType::RamDisk}, {"ramfs", DriveType::RamDisk},
    };
    for (const auto& [fsType, type] : cases)
        EXPECT_EQ(driveTypeOf(fsType, false), type) << fsType;
    EXPECT_EQ(driveTypeOf("vfat", true), DriveType::Removable);
    // The flag makes a vfat disk removable, but a network file system stays remote whatever the
    // flag says.
    EXPECT_EQ(driveTypeOf("nfs", true), DriveType::Remote);
}

TEST(Volumes, LabelOfAPath_IsTheLabelOfItsDeepestMount) {
    const auto table = makeTable();
    EXPECT_EQ(table.labelOf("/media/cdrom1/album/song.mp3"), "DISC");
    // This path lies under /, /run and the MUSIC mount, and the longest of them decides. The next
    // one lies under / and /run only, neither of which has a label.
    EXPECT_EQ(table.labelOf("/run/media/alice/MUSIC/song.mp3"), "MUSIC");
    EXPECT_EQ(table.labelOf("/run/other.mp3"), "");
    EXPECT_EQ(table.labelOf("/media/cdromX/song.mp3"), ""); // not under /media/cdrom
    const auto volumes = table.volumes();
    ASSERT_EQ(volumes.size(), 10u);
    EXPECT_EQ(volumes[1].type, DriveType::Removable);
    EXPECT_EQ(volumes[3].type, DriveType::CdRom);
    EXPECT_EQ(volumes[3].label, "DISC");
}

TEST(Relocate, ByLabel_OverMountPoints) {
    const auto table = makeTable();
    struct Case {
        const char* name;
        const char* path;
        const char* label;
        // One bit for each kind of drive that may be searched. The cases show 1 for removable
        // drives and 8 for CD drives; 30 is every bit of 31 but the 1.
        uint8_t mask;
        const char* expected;
    };
    // The part of the path after the old mount point is put behind the mount point of the volume
    // that now has the label. For the moved CD, /media/cdrom is cut off and /music/a.mp3 goes
    // behind /media/cdrom1. Where no mount matches the old place, a folder named like the label
    // serves as the mount point: /media/bob/MUSIC/x/a.mp3 leaves /x/a.mp3, and of the two MUSIC
    // volumes the later one, /data/music, is taken. If no volume fits, the path comes back
    // unchanged.
    const Case cases[] = {
        {"the CD moved to another drive", "/media/cdrom/music/a.mp3", "DISC", 30,
         "/media/cdrom1/music/a.mp3"},
        {"the CD drive is not searched", "/media/cdrom/music/a.mp3", "DISC", 30 & ~8,
         "/media/cdrom/music/a.mp3"},
        {"mount point named after the label; the last mounted wins", "/media/bob/MUSIC/x/a.mp3",
         "MUSIC", 30, "/data/music/x/a.mp3"},
        {"removable drives only when asked", "/media/bob/STICK/a.mp3", "STICK", 30,
         "/media/bob/STICK/a.mp3"},
        {"removable, asked", "/media/bob/STICK/a.mp3", "STICK", 1, "/media/alice/STICK1/a.mp3"},
        {"no volume with that label", "/media/cdrom/a.mp3", "NONE", 31, "/media/cdrom/a.mp3"},
        {"labels compare exactly", "/media/cdrom/a.mp3", "disc", 31, "/media/cdrom/a.mp3"},
        {"no label stored", "/media/cdrom/a.mp3", "", 31, "/media/cdrom/a.mp3"},
        {"the file name itself is not a mount point", "/old/MUSIC", "MUSIC", 30,
         "/data/music/old/MUSIC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(relocateByLabel(c.path, c.label, c.mask, table), c.expected);
    }
}

TEST(Relocate, ExistingFile_StaysAndTheReadingWithAFileWins) {
    const auto dir = vardeck::test::makeTempDir("relocate");
    const auto song = dir / "song.mp3";
    std::ofstream(song) << "x";
    // A volume labelled MUSIC mounted at `dir`: both the label folder and
    // the whole path are possible old mount points.
    const std::string info = "27 1 254:0 / / rw - ext4 /dev/vda rw\n"
                             "30 27 8:1 / " +
                             dir.string() + " rw - ext4 /dev/sdx1 rw\n";
    // No removable test is given, so the volume does not count as removable and a mask of 30
    // reaches it.
    const MountInfoVolumeTable table(
        info, [](const MountEntry& e) { return e.source == "/dev/sdx1" ? "MUSIC" : ""; }, nullptr);

    EXPECT_EQ(relocateByLabel(song.string(), "MUSIC", 30, table), song.string());

    std::filesystem::create_directories(dir / "gone" / "MUSIC");
    std::ofstream(dir / "gone" / "MUSIC" / "b.mp3") << "x";
    // Cutting at the MUSIC folder would give b.mp3 directly in dir, where there is none. Keeping
    // the whole path behind dir leads to the file just made, so that reading wins.
    EXPECT_EQ(relocateByLabel("/gone/MUSIC/b.mp3", "MUSIC", 30, table),
              (dir / "gone" / "MUSIC" / "b.mp3").string());
    // c.mp3 exists under neither reading, and then the cut at the label folder is preferred.
    EXPECT_EQ(relocateByLabel("/gone/MUSIC/c.mp3", "MUSIC", 30, table), dir.string() + "/c.mp3");
}

TEST(Volumes, SystemTable_AnswersConsistently) {
    const auto& system = systemVolumes();
    const auto volumes = system.volumes();
    EXPECT_FALSE(volumes.empty());
    // This is the real table of the machine, so only what holds on any machine is checked. rfind
    // with position 0 can match at the start alone, so it returns 0 just for mount points that
    // begin with /proc.
    for (const auto& v : volumes)
        EXPECT_NE(v.mountPoint.rfind("/proc", 0), 0u) << v.mountPoint;
    const auto home = vardeck::test::testHome().string();
    // The label itself cannot be known here, only that asking twice gives the same answer.
    EXPECT_EQ(systemLabelOf(home), systemLabelOf(home));
}

} // namespace
