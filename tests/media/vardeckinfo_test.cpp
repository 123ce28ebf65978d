// vardeck-info run as a process: its JSON lines agree with the fixtures.
#include "fixturetable.h"
#include "tagtools.h"
#include "testhome.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// Inside single quotes the shell takes each character literally except the quote itself. That one
// is written as close, escaped quote, reopen: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs vardeck-info with `args`; returns its exit status and output lines.
int runInfo(const std::vector<std::string>& args, std::vector<QJsonObject>& objects) {
    // The program path is quoted like the arguments, since either may hold spaces or quotes.
    std::string command = shellQuoted((vardeck::test::programDir() / "vardeck-info").string());
    for (const auto& a : args)
        command += " " + shellQuoted(a);
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return -1;
    std::string line;
    // An int, not a char, so that EOF stays distinct from the byte 0xFF.
    int c;
    while ((c = fgetc(pipe)) != EOF) {
        // Bytes gather in `line` until a newline ends the object; text after the last newline is
        // not parsed.
        if (c != '\n') {
            line += char(c);
            continue;
        }
        QJsonParseError error{};
        const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line;
        // A line that fails to parse still adds an empty object, which keeps objects[i] matched to
        // the i-th line of output.
        objects.push_back(doc.object());
        line.clear();
    }
    // pclose waits for the shell and returns a wait status, not an exit code, hence the macros.
    // The result -1 stands for a pipe that did not open or a shell that did not exit normally.
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(VardeckInfo, EveryFixture_MatchesWhatTheEncoderWrote) {
    std::vector<std::string> files;
    for (const auto& e : vardeck::test::fixtureExpectations)
        files.push_back((vardeck::test::fixtureDir() / e.file).string());
    std::vector<QJsonObject> objects;
    ASSERT_EQ(runInfo(files, objects), 0);
    // Fatal, because the loop below indexes both vectors and the expectation table with the same
    // i.
    ASSERT_EQ(objects.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto& e = vardeck::test::fixtureExpectations[i];
        const auto& o = objects[i];
        SCOPED_TRACE(e.file);
        EXPECT_EQ(o["FileName"].toString().toStdString(), files[i]);
        EXPECT_EQ(o["Analyze"].toInt(), e.analyze);
        EXPECT_EQ(o["Version"].toInt(), e.version);
        EXPECT_EQ(o["Layer"].toInt(), e.layer);
        EXPECT_EQ(o["SampleRate"].toInt(), e.sampleRate);
        EXPECT_EQ(o["BitRate"].toInt(), e.bitRate);
        EXPECT_EQ(o["Mode"].toInt(), e.mode);
        EXPECT_EQ(o["ErrorProt"].toBool(), e.errorProt);
        EXPECT_EQ(o["Copyright"].toBool(), e.copyright);
        EXPECT_EQ(o["Duration"].toInt(), e.duration);
        // A file of 5 bytes or less is expected to report length 0: 5 gives 0, 6 gives 6.
        EXPECT_EQ(o["FileLength"].toInteger(),
                  qint64(fs::file_size(files[i]) > 5 ? fs::file_size(files[i]) : 0));
        EXPECT_EQ(o["IsValid"].toBool(), e.version != 0);
        // A negative position in the table means there is no expected value to compare.
        if (e.firstFramePos >= 0) {
            EXPECT_EQ(o["FirstFramePos"].toInt(), e.firstFramePos);
        }
        // For these keys the test asks just that they are present; their values are not compared
        // here.
        for (const char* key : {"TagId", "Title", "Artist", "Album", "Year", "Comment", "Genre",
                                "Track", "Reserved1", "Original", "Padding", "FrameLength", "Crc",
                                "FileDate", "FileAttr", "VolumeLabel", "Selected", "HasTag"})
            EXPECT_TRUE(o.contains(key)) << key;
    }
}

TEST(VardeckInfo, TagTexts_AreConvertedFromTheCodePageAndEscaped) {
    // The name holds a space, quotes and a non-ASCII letter, so it tests the shell quoting on the
    // way in and the JSON escaping on the way out.
    const auto path = vardeck::test::makeTempDir("info") / "Caf\xC3\xA9 \"quoted\".mp3";
    fs::copy_file(vardeck::test::fixtureDir() / "mpeg1_44k_128k_stereo.mp3", path);
    std::vector<QJsonObject> untagged;
    ASSERT_EQ(runInfo({path.string()}, untagged), 0);
    ASSERT_EQ(untagged.size(), 1u);
    // Without a tag the title is the file name, extension included.
    EXPECT_EQ(untagged[0]["Title"].toString(), QString::fromUtf8("Caf\xC3\xA9 \"quoted\".mp3"));
    EXPECT_FALSE(untagged[0]["HasTag"].toBool());

    // A tag whose title holds Windows-1252 bytes, a quote and a backslash.
    char tag[128] = "TAG";
    // Eight title bytes and the closing zero, placed after the three letters of "TAG". In ID3v1
    // the title starts at offset 3 and the genre is the last byte, 127.
    std::memcpy(tag + 3, "Caf\xE9 \"\\\x80", 9);
    tag[127] = char(17);
    // Appended, because an ID3v1 tag is the last 128 bytes of a file. The temporary stream closes
    // at the end of the statement, so the tag is on disk before the program runs.
    std::ofstream(path, std::ios::binary | std::ios::app).write(tag, sizeof tag);
    std::vector<QJsonObject> tagged;
    ASSERT_EQ(runInfo({path.string()}, tagged), 0);
    ASSERT_EQ(tagged.size(), 1u);
    EXPECT_TRUE(tagged[0]["HasTag"].toBool());
    // In Windows-1252 the byte E9 is é and 80 is the euro sign, which take two and three bytes in
    // UTF-8.
    EXPECT_EQ(tagged[0]["Title"].toString(), QString::fromUtf8("Caf\xC3\xA9 \"\\\xE2\x82\xAC"));
    EXPECT_EQ(tagged[0]["Genre"].toInt(), 17);

    std::vector<QJsonObject> cyrillic;
    // The same file read with another code page: E9 now becomes й and 80 becomes Ђ, while the
    // ASCII characters stay as they were.
    ASSERT_EQ(runInfo({"--codepage", "WINDOWS-1251", path.string()}, cyrillic), 0);
    EXPECT_EQ(cyrillic[0]["Title"].toString(), QString::fromUtf8("Caf\xD0\xB9 \"\\\xD0\x82"));
}

TEST(VardeckInfo, MissingFileAndBadUsage) {
    std::vector<QJsonObject> objects;
    // A missing file is not a failure of the run: the exit status is 0 and the file still gets its
    // object, with Analyze -1.
    ASSERT_EQ(runInfo({"/nonexistent/song.mp3"}, objects), 0);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]["Analyze"].toInt(), -1);
    EXPECT_EQ(objects[0]["Title"].toString(), "[not found: song.mp3]");
    // runInfo appends to the vector and does not empty it.
    objects.clear();
    // Both no arguments and an unknown option give exit status 2.
    EXPECT_EQ(runInfo({}, objects), 2);
    EXPECT_EQ(runInfo({"--bogus", "x"}, objects), 2);
}

TEST(VardeckInfo, Tags_PrintTheShownTagItsSourceGainsAndCover) {
    using vardeck::test::runTool;
    const fs::path dir = vardeck::test::makeTempDir("infotags");
    const auto copy = [&](const char* fixture, const char* name) {
        const fs::path path = dir / name;
        fs::copy_file(vardeck::test::fixtureDir() / fixture, path);
        return path.string();
    };
    const std::string v24 = copy("mpeg1_44k_128k_stereo.mp3", "v24.mp3");
    const std::string cover = (dir / "cover.png").string();
    // 8 signature bytes and 992 filler bytes make 1000, the number expected as "cover" below.
    std::ofstream(cover, std::ios::binary)
        << std::string("\x89PNG\r\n\x1a\n", 8) << std::string(992, 'p');
    // The options set what is checked below: the title bytes are UTF-8 for Песня, track "4/9" must
    // read as 4, genre "(17)" as Rock, and the gains as numbers without their " dB".
    ASSERT_TRUE(runTool(
        "mid3v2", {"-t", "\xD0\x9F\xD0\xB5\xD1\x81\xD0\xBD\xD1\x8F", "-a", "Band", "-T", "4/9",
                   "-g", "(17)", "--TXXX", "REPLAYGAIN_TRACK_GAIN:-6.50 dB", "--TXXX",
                   "REPLAYGAIN_ALBUM_GAIN:-7.25 dB", "-p", cover + ":front:3:image/png", v24}));
    const std::string v1 = copy("mpeg1_44k_128k_stereo_tagged.mp3", "v1.mp3");
    const std::string none = copy("mpeg1_44k_128k_stereo.mp3", "none.mp3");

    std::vector<QJsonObject> objects;
    ASSERT_EQ(runInfo({"--tags", v24, v1, none}, objects), 0);
    ASSERT_EQ(objects.size(), 3u);
    // A reference into the vector, valid until objects is cleared further down.
    const QJsonObject& a = objects[0];
    EXPECT_EQ(a["title"].toString(), QStringLiteral("Песня"));
    EXPECT_EQ(a["artist"].toString(), QStringLiteral("Band"));
    EXPECT_EQ(a["genre"].toString(), QStringLiteral("Rock"));
    EXPECT_EQ(a["track"].toInt(), 4);
    EXPECT_EQ(a["source"].toString(), QStringLiteral("id3v2.4"));
    EXPECT_DOUBLE_EQ(a["replaygain_track_gain"].toDouble(), -6.5);
    EXPECT_DOUBLE_EQ(a["replaygain_album_gain"].toDouble(), -7.25);
    EXPECT_EQ(a["cover"].toInt(), 1000);
    EXPECT_EQ(objects[1]["source"].toString(), QStringLiteral("id3v1"));
    // lame measured the fixture's gain into its LAME header.
    EXPECT_DOUBLE_EQ(objects[1]["replaygain_track_gain"].toDouble(), -2.0);
    EXPECT_TRUE(objects[1]["replaygain_album_gain"].isNull());
    EXPECT_EQ(objects[1]["cover"].toInt(), 0);
    EXPECT_EQ(objects[2]["source"].toString(), QStringLiteral("none"));
    // Here --tags differs from the plain output, where an untagged file shows its file name as
    // title.
    EXPECT_EQ(objects[2]["title"].toString(), QStringLiteral("Unknown Title"));
    // The folder's picture stands in for a tag without one.
    std::ofstream(dir / "folder.jpg", std::ios::binary) << std::string(321, 'j');
    objects.clear();
    // The picture is written after the first run, so the cover of 0 checked above is not affected
    // by it. The 321 bytes of folder.jpg are the new count.
    ASSERT_EQ(runInfo({"--tags", none}, objects), 0);
    EXPECT_EQ(objects.at(0)["cover"].toInt(), 321);
}

} // namespace
