// The media code built to load TagLib from its module, run where the module
// is not: tags read as tags that cannot be read, and a tag write fails,
// says so, and leaves the song as it was.
#include "media/cover.h"
#include "media/id3v2library.h"
#include "media/tagedit.h"
#include "platform/moduleloader.h"
#include "tagtools.h"
#include "testfiles.h"
#include "testhome.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace vardeck::media;
namespace fs = std::filesystem;

using vardeck::test::readAll;

TEST(TagLibraryMissing, TagsReadAsUnreadable_AndAWriteFailsLeavingTheSongWhole) {
    const fs::path folder = vardeck::test::makeTempDir("nolibrary");
    const fs::path path = folder / "song.mp3";
    const fs::path picture = folder / "front.png";
    fs::copy_file(vardeck::test::fixtureDir() / "mpeg1_44k_128k_stereo_tagged.mp3", path);
    std::ofstream(picture) << "\x89PNG, or nearly";
    ASSERT_TRUE(vardeck::test::runTool(
        "mid3v2", {"-t", "Second Title", "-p", picture.string() + "::3:image/png", path.string()}));
    fs::remove(picture);
    const std::string before = readAll(path);

    std::string why;
    EXPECT_EQ(id3v2Entries(&why), nullptr);
    EXPECT_NE(why.find("libvardeck_id3v2.so"), std::string::npos) << why;
    EXPECT_NE(why.find(vardeck::platform::moduleFolders().front()), std::string::npos) << why;

    // The ID3v2 tag is there but says nothing, its picture included.
    TMPEGAudio song;
    song.OnOpenError = nullptr;
    song.SetFileName(path.string());
    EXPECT_EQ(song.Id3v2->version, 4);
    EXPECT_EQ(song.Id3v2->title, "");
    EXPECT_EQ(readFrontCover(path.string()), "");

    TagEdits edits;
    edits.title = "Never Written";
    const std::vector<TagFileResult> failed = writeTags(song, {path.string()}, edits);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].result, ELIBACC);
    EXPECT_FALSE(tagResultText(failed[0].result).empty());
    EXPECT_EQ(readAll(path), before); // neither the ID3v2 nor the ID3v1 tag changed
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}
