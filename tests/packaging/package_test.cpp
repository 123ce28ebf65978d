// The Debian package, made by CPack from this build tree into a temporary
// folder, checked with Debian's and the desktop's own tools (lintian,
// desktop-file-validate, appstreamcli) and unpacked with dpkg-deb into a
// temporary folder, where the program it holds plays a song. Nothing is
// installed on the machine.
#include "programprocess.h"

#include <QDirIterator>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <iostream>

using namespace vardeck::test;
namespace fs = std::filesystem;

namespace {

// The exit code stays -1 unless the tool ended normally, so a comparison with 0 also fails for a
// tool that crashed, hung or did not start.
struct ToolRun {
    int exitCode = -1;
    QString output;
};

// Error output is merged into `output`, so a failing test can print all the tool said in one
// piece. The default limit of 120000 ms is two minutes.
ToolRun run(const QString& program, const QStringList& arguments, int timeoutMs = 120000) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun result;
    if (!process.waitForFinished(timeoutMs)) {
        // The second wait lets the killed process end before its remaining output is read and the
        // QProcess is destroyed.
        process.kill();
        process.waitForFinished();
        result.output = QStringLiteral("(timed out) ");
    } else if (process.exitStatus() == QProcess::NormalExit) {
        result.exitCode = process.exitCode();
    }
    result.output += QString::fromUtf8(process.readAll());
    return result;
}

// Searches PATH, as starting a tool by its bare name does.
bool installed(const char* tool) {
    return !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty();
}

QString str(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// The static pointers record how far the shared set-up came, and SetUp reads them before each
// case. No s_folder means the tools are absent and the case is skipped. A folder without s_deb or
// s_root means that building or unpacking failed, and the case fails with the log.
class DebianPackage : public ::testing::Test {
protected:
    // One package for the cases of a process, built and unpacked once.
    static void SetUpTestSuite() {
        // Returning before s_folder is set is what makes SetUp skip the cases.
        if (!installed("dpkg-deb") || !installed("dpkg-shlibdeps"))
            return;
        s_folder = new fs::path(makeTempDir("package"));
        const ToolRun cpack =
            run(VARDECK_CPACK_COMMAND, {"-G", "DEB", "-B", str(*s_folder), "--config",
                                        VARDECK_BUILD_DIR "/CPackConfig.cmake"});
        // Set as soon as CPack has run and before the first return that signals a failure, because
        // SetUp prints *s_log when the package or its root is missing.
        s_log = new QString(cpack.output);
        // The file name is not fixed here; the package is recognised by its extension.
        for (const auto& entry : fs::directory_iterator(*s_folder))
            if (entry.path().extension() == ".deb")
                s_deb = new fs::path(entry.path());
        if (cpack.exitCode != 0 || !s_deb)
            return;
        // The -x option unpacks the files without installing them or running the package's
        // scripts. s_root is set when this succeeded, otherwise the tool's output joins the log.
        const ToolRun unpack = run("dpkg-deb", {"-x", str(*s_deb), str(*s_folder / "root")});
        if (unpack.exitCode == 0)
            s_root = new fs::path(*s_folder / "root");
        else
            *s_log += unpack.output;
    }
    static void TearDownTestSuite() {
        delete s_root;
        delete s_deb;
        delete s_log;
        delete s_folder;
        // Back to null after deleting, so that a repeated run of the suite in this process starts
        // from the same state.
        s_root = s_deb = s_folder = nullptr;
        s_log = nullptr;
    }
    void SetUp() override {
        if (!s_folder)
            GTEST_SKIP()
                << "dpkg-deb and dpkg-shlibdeps (dpkg-dev) are needed to build the package";
        // A fatal failure in SetUp keeps the test body from running, so the bodies may call deb()
        // and root() without a check.
        ASSERT_TRUE(s_deb && s_root) << "the package was not built and unpacked:\n"
                                     << s_log->toStdString();
    }

    static const fs::path& deb() { return *s_deb; }
    static const fs::path& root() { return *s_root; }

private:
    static inline fs::path* s_folder = nullptr;
    static inline fs::path* s_deb = nullptr;
    static inline fs::path* s_root = nullptr;
    static inline QString* s_log = nullptr;
};

} // namespace

TEST_F(DebianPackage, LintianFindsNoErrors) {
    if (!installed("lintian"))
        GTEST_SKIP() << "lintian is not installed";
    // Warnings do not change the exit code with this option; they still show up in the output
    // printed at the end.
    const ToolRun lintian = run("lintian", {"--fail-on", "error", str(deb())});
    EXPECT_EQ(lintian.exitCode, 0) << lintian.output.toStdString();
    // The multiline option lets ^ match at each line start, so an "E: " line is found anywhere in
    // the output, independently of the exit code.
    EXPECT_FALSE(
        lintian.output.contains(QRegularExpression("^E: ", QRegularExpression::MultilineOption)))
        << lintian.output.toStdString();
    std::cout << lintian.output.toStdString();
}

TEST_F(DebianPackage, HoldsTheProgramUnderUsr_WithValidDesktopEntryIconsAndMetadata) {
    const fs::path program = root() / "usr/lib/vardeck";
    for (const char* part :
         {"vardeck", "libvardeck_ui.so", "libvardeck_skinzip.so", "libvardeck_id3v2.so",
          "libxaudio.so", "libxaudio_devices.so", "xaudio-devices", "Skins/default",
          "Icons/Play.ico", "Plugins/vis_scope.so"})
        EXPECT_TRUE(fs::exists(program / part)) << part;
    const fs::path link = root() / "usr/bin/vardeck";
    ASSERT_TRUE(fs::is_symlink(link));
    // A relative target works in the unpacked folder as well as on a real system: from usr/bin it
    // leads to usr/lib/vardeck/vardeck.
    EXPECT_EQ(fs::read_symlink(link), "../lib/vardeck/vardeck");

    const fs::path entry = root() / "usr/share/applications/vardeck.desktop";
    ASSERT_TRUE(fs::exists(entry));
    const ToolRun entryCheck = run("desktop-file-validate", {str(entry)});
    EXPECT_EQ(entryCheck.exitCode, 0) << entryCheck.output.toStdString();

    // The icon the entry names, in the hicolor theme, each picture of the
    // size its folder gives.
    int sizes = 0;
    for (const auto& folder : fs::directory_iterator(root() / "usr/share/icons/hicolor")) {
        const QString name = QString::fromStdString(folder.path().filename().string());
        // The folder name gives the expected size: "48x48" is cut at the x and yields 48. A
        // picture that is missing or cannot be read has the size 0x0 and fails there.
        const int size = name.section('x', 0, 0).toInt();
        const QImage icon(str(folder.path() / "apps/vardeck.png"));
        EXPECT_EQ(icon.size(), QSize(size, size)) << name.toStdString();
        ++sizes;
    }
    // Counted so that a theme folder with few or no sizes fails, which the loop alone would not
    // notice.
    EXPECT_GE(sizes, 4);

    if (installed("appstreamcli")) {
        int files = 0;
        for (const auto& metainfo : fs::directory_iterator(root() / "usr/share/metainfo")) {
            // The --no-net option keeps the result independent of a network connection.
            const ToolRun check =
                run("appstreamcli", {"validate", "--no-net", "--explain", str(metainfo.path())});
            EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
            ++files;
        }
        // Exactly one metadata file is expected; an empty folder would pass the loop without a
        // check.
        EXPECT_EQ(files, 1);
        const ToolRun tree = run("appstreamcli", {"validate-tree", "--no-net", str(root())});
        EXPECT_EQ(tree.exitCode, 0) << tree.output.toStdString();
    } else {
        // A printed note in place of GTEST_SKIP, which would leave the test and drop the checks
        // below.
        std::cout << "[ SKIPPED  ] appstreamcli is not installed: the metadata is not validated\n";
    }

    // Depends: what dpkg-shlibdeps found for the linked libraries (Qt) and
    // the decoder's libraries, which it loads only when needed.
    const ToolRun depends = run("dpkg-deb", {"-f", str(deb()), "Depends"});
    // The names are searched as parts of the Depends text, so version limits after a package name
    // do not matter.
    for (const char* package :
         {"libqt6widgets6", "libc6", "libpulse0", "libmpg123-0", "libfftw3-single3"})
        EXPECT_TRUE(depends.output.contains(QLatin1String(package)))
            << package << " in " << depends.output.toStdString();

    // Manual pages, where the tree installs any: compressed, and readable by man.
    const fs::path man = root() / "usr/share/man";
    // Manual pages are the last check, so returning here leaves nothing else out.
    if (!fs::exists(man)) {
        std::cout << "[ SKIPPED  ] the tree installs no manual page\n";
        return;
    }
    for (const auto& page : fs::recursive_directory_iterator(man)) {
        if (!page.is_regular_file())
            continue;
        EXPECT_EQ(page.path().extension(), ".gz") << page.path();
        if (installed("man")) {
            // The -l option makes man read this file by its path and not search the manual pages
            // of the machine.
            const ToolRun shown = run("man", {"-l", str(page.path())});
            EXPECT_EQ(shown.exitCode, 0) << page.path() << ": " << shown.output.toStdString();
        }
    }
}

TEST_F(DebianPackage, TheUnpackedProgramPlaysASong) {
    const auto home = makeTempDir("home");
    const auto wav = makeTempDir("out") / "out.wav";
    QProcessEnvironment env = programEnvironment(home);
    // The output goes to a WAV file, so playing can be checked without a sound device.
    env.insert("VARDECK_OUTPUT", QString::fromStdString("wav:" + wav.string()));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(str(root() / "usr/bin/vardeck"), {songIn(makeTempDir("songs"))});
    // Ends the program on each way out of the test, a failed ASSERT included. Declared after
    // `program`, it is destroyed first, so the QProcess is still there to be killed and waited
    // for.
    struct Ender {
        QProcess& process;
        ~Ender() {
            process.kill();
            process.waitForFinished(5000);
        }
    } ender{program};
    ASSERT_TRUE(program.waitForStarted(10000));

    // Comes before the look at the mapped libraries, since the decoder is loaded only when needed.
    EXPECT_TRUE(waitForWavEnd(wav)) << "nothing was played";
    std::error_code error;
    EXPECT_GT(fs::file_size(wav, error), 20000u);
    // Played by the package's own decoder, not by the build tree's.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    const QByteArray own =
        QByteArray::fromStdString((root() / "usr/lib/vardeck/libxaudio.so").string());
    EXPECT_TRUE(mapped.contains(own)) << "libxaudio.so was not loaded from the package";
    // The second half of the proof: the copy in the build tree must not be mapped as well.
    EXPECT_FALSE(
        mapped.contains(QByteArray::fromStdString((programDir() / "libxaudio.so").string())));
}
