#include "platform/programfolder.h"
#include "testhome.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace vardeck::platform;

TEST(ProgramFolder, HomeVariableAndOverride_TakePrecedenceOverExecutableFolder) {
    const auto home = vardeck::test::testHome().string() + "/";
    EXPECT_EQ(programFolder(), home);

    const auto other = vardeck::test::makeTempDir("override");
    setProgramFolderOverride(other.string());
    EXPECT_EQ(programFolder(), other.string() + "/");
    setProgramFolderOverride("");
    EXPECT_EQ(programFolder(), home);
}

TEST(ProgramFolder, ShippedPath_PrefersProgramFolderThenExecutableFolder) {
    const std::string name = "shipped-probe.txt";
    EXPECT_EQ(shippedPath(name), programFolder() + name);  // nowhere: program folder path
    std::ofstream(executableFolder() + name) << "x";
    EXPECT_EQ(shippedPath(name), executableFolder() + name);
    std::ofstream(programFolder() + name) << "y";
    EXPECT_EQ(shippedPath(name), programFolder() + name);
    std::filesystem::remove(executableFolder() + name);
}

TEST(ProgramFolder, TrailingSlash) {
    EXPECT_EQ(withTrailingSlash(""), "");
    EXPECT_EQ(withTrailingSlash("/a"), "/a/");
    EXPECT_EQ(withTrailingSlash("/a/"), "/a/");
}
