// Temporary program folders for tests.
#include "testhome.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace vardeck::test {

namespace {
// The first TestHome alive in the process; a second one does not replace it, and its destruction
// leaves this pointer alone.
TestHome* g_home = nullptr;
std::atomic<int> g_counter{0};
} // namespace

TestHome::TestHome() {
    // mkdtemp overwrites the six X's in this buffer, so afterwards the string is the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "vardeck-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary program folder");
    m_path = pattern;
    const auto sub = [&](const char* name) {
        auto p = m_path / name;
        std::filesystem::create_directories(p);
        return p.string();
    };
    setenv("VARDECK_HOME", m_path.c_str(), 1);
    setenv("HOME", sub("home").c_str(), 1);
    setenv("XDG_DATA_HOME", sub("xdg-data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", sub("xdg-config").c_str(), 1);
    setenv("XDG_CACHE_HOME", sub("xdg-cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", sub("xdg-runtime").c_str(), 1);
    // The XDG rules want the runtime folder open to its owner alone; replace drops whatever group
    // and other bits the umask let through.
    std::filesystem::permissions(m_path / "xdg-runtime", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    if (!g_home)
        g_home = this;
}

TestHome::~TestHome() {
    if (g_home == this)
        g_home = nullptr;
    // Setting this variable, to whatever value, keeps the folder for a look after the run. Errors
    // go into ec because a destructor must not throw.
    if (!std::getenv("VARDECK_KEEP_TEST_HOME")) {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
}

const std::filesystem::path& testHome() {
    if (!g_home)
        throw std::logic_error("no test home: the shared test main makes one");
    return g_home->path();
}

std::filesystem::path makeTempDir(const std::string& prefix) {
    // The third call in process 4711 with prefix "wav" gives wav-4711-3; the counter is shared by
    // all prefixes.
    auto p =
        testHome() / (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(++g_counter));
    std::filesystem::create_directories(p);
    return p;
}

std::filesystem::path programDir() {
    return VARDECK_PROGRAM_DIR;
}
std::filesystem::path fixtureDir() {
    return VARDECK_FIXTURE_DIR;
}

} // namespace vardeck::test
