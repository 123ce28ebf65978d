/*
 * Checks where the program looks for its own files, its shipped files and the user's settings, and
 * whether a folder can be written. The folder functions return a path with a slash at the end, so
 * a file name is simply appended. The tests work on state shared by the whole process, namely the
 * folder override, the environment and the files beside the executable, so what one test changes
 * there it puts back before it ends.
 */
#include "platform/programfolder.h"
#include "testhome.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

using namespace vardeck::platform;

TEST(ProgramFolder, HomeVariableAndOverride_TakePrecedenceOverExecutableFolder) {
    const auto home = vardeck::test::testHome().string() + "/";
    EXPECT_EQ(programFolder(), home);

    const auto other = vardeck::test::makeTempDir("override");
    setProgramFolderOverride(other.string());
    EXPECT_EQ(programFolder(), other.string() + "/");
    // Takes the override away again, as it would otherwise hold for the tests that run later in
    // this process.
    setProgramFolderOverride("");
    EXPECT_EQ(programFolder(), home);
}

TEST(ProgramFolder, ShippedPath_PrefersProgramFolderThenExecutableFolder) {
    const std::string name = "shipped-probe.txt";
    // With no copy anywhere the caller still gets a path. The copies are then added in rising
    // order of precedence: made the other way round, the program folder's copy would hide the one
    // beside the executable.
    EXPECT_EQ(shippedPath(name), programFolder() + name); // nowhere: program folder path
    std::ofstream(executableFolder() + name) << "x";
    EXPECT_EQ(shippedPath(name), executableFolder() + name);
    std::ofstream(programFolder() + name) << "y";
    EXPECT_EQ(shippedPath(name), programFolder() + name);
    // A probe left here would be found by the next run, whose first check expects none.
    std::filesystem::remove(executableFolder() + name);
}

TEST(ProgramFolder, TrailingSlash) {
    EXPECT_EQ(withTrailingSlash(""), "");
    EXPECT_EQ(withTrailingSlash("/a"), "/a/");
    EXPECT_EQ(withTrailingSlash("/a/"), "/a/");
}

TEST(ProgramFolder, UserConfigFolder_FollowsXdgConfigHomeOnlyWhenAbsolute) {
    const std::string home = std::getenv("HOME");
    // Copied into a string because setenv may invalidate the storage that getenv points to.
    const std::string saved = std::getenv("XDG_CONFIG_HOME");
    const struct {
        const char* value; // nullptr: unset
        std::string expected;
    } cases[] = {
        {"/somewhere/config", "/somewhere/config/vardeck/"},
        {"/somewhere/config/", "/somewhere/config/vardeck/"},
        {"relative/config", home + "/.config/vardeck/"},
        {"", home + "/.config/vardeck/"},
        {nullptr, home + "/.config/vardeck/"},
    };
    for (const auto& c : cases) {
        if (c.value)
            setenv("XDG_CONFIG_HOME", c.value, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(userConfigFolder(), c.expected) << (c.value ? c.value : "(unset)");
    }
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

TEST(ProgramFolder, FolderIsWritable_NeedsAWritableFolderNotMarkedReadOnly) {
    namespace fs = std::filesystem;
    const fs::path folder = vardeck::test::makeTempDir("writable");
    std::ofstream(folder / "file") << "x";
    EXPECT_TRUE(folderIsWritable(folder.string()));
    // The file itself can be written, but only a folder counts.
    EXPECT_FALSE(folderIsWritable((folder / "file").string()));
    EXPECT_FALSE(folderIsWritable((folder / "missing").string()));
    // Read-only even for root, whom the permission check alone lets write.
    fs::permissions(folder,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(folderIsWritable(folder.string()));
    // Without the write bit the owner could not delete the file inside, nor then the folder.
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
}
