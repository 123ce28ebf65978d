// A fresh temporary program folder for one test process.
#pragma once

#include <filesystem>
#include <string>

namespace vardeck::test {

// Creates a temporary folder, points VARDECK_HOME, HOME and the XDG folders
// into it, so that no test reads or writes the user's own files. Removed at
// destruction.
class TestHome {
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The process-wide program folder set up by the shared test main.
const std::filesystem::path& testHome();

// A new empty folder inside the test home, unique per call.
std::filesystem::path makeTempDir(const std::string& prefix = "t");

// Where the build put the program (executable, decoder library, Skins/...).
std::filesystem::path programDir();

// Where generated media fixtures live (build/fixtures).
std::filesystem::path fixtureDir();

} // namespace vardeck::test
