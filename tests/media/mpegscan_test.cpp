// The search for the first pair of frame headers, on byte buffers.
#include "media/id3v1.h"
#include "songbytes.h"

#include <gtest/gtest.h>

using namespace vardeck::media;
using namespace vardeck::test;

namespace {

// Joins filler and repeated frames into byte buffers, passes them to analyzeBytes and checks the
// result code, the first frame position and the record. A header is accepted only when another
// valid one stands where its frame length says the next frame begins. Result 0 alone does not
// prove that a frame was found, since buffers of up to five bytes give it too.
const uint32_t Mpeg1Layer3 = 0xFFFB9064; // 128k 44.1k, 417 bytes
const uint32_t Mpeg1Layer3Crc = 0xFFFA9064;

// After a failed search only the file name and the file facts remain.
void expectResetKeepingFacts(const BufferAnalysis& analysis, std::size_t size) {
    const auto& r = analysis.record;
    EXPECT_EQ(r.TagId, "BAD");
    EXPECT_EQ(r.Title, "[notag]");
    // Unary plus hands the macro a promoted copy, so a byte-sized field prints as a number and no
    // reference to the field is bound.
    EXPECT_EQ(+r.Version, 0);
    EXPECT_EQ(+r.Layer, 0);
    EXPECT_EQ(+r.BitRate, 0);
    EXPECT_EQ(+r.FrameLength, 0);
    EXPECT_EQ(r.FileName, "/music/song.mp3");
    EXPECT_EQ(+r.FileLength, int32_t(size));
    EXPECT_EQ(+r.FileDate, 0x5A210000);
    EXPECT_EQ(+r.FileAttr, 0x20);
    EXPECT_EQ(r.VolumeLabel, "MUSIC");
}

TEST(Search, FirstFramePos_IsTheFirstHeaderWithAValidSuccessor) {
    struct Case {
        const char* name;
        Bytes bytes;
        int32_t firstFramePos;
    };
    // The header at offset 10 is well formed, but its 417-byte length points to offset 427, which
    // is filler. The pieces add up to 10 + 4 + 986 = 1000 bytes, where the real frames begin.
    Bytes falseSync = filler(10) + frames(Mpeg1Layer3, 4, 1) + filler(986);
    // In the 0xFF run, offsets before 50 look like sync, but their third byte is 0xFF or 0xFB and
    // so holds bitrate index 15, which MPEG audio forbids.
    const Case cases[] = {
        {"frames at the start", frames(Mpeg1Layer3, 417, 3), 0},
        {"junk first", filler(333) + frames(Mpeg1Layer3, 417, 3), 333},
        {"false sync in junk", falseSync + frames(Mpeg1Layer3, 417, 3), 1000},
        {"sync bytes in junk", filler(50, 0xFF) + frames(Mpeg1Layer3, 417, 2), 50},
        {"two frames exactly", frames(Mpeg1Layer3, 417, 2), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto analysis = analyzeBytes(c.bytes);
        EXPECT_EQ(analysis.result, 0);
        EXPECT_EQ(analysis.firstFramePos, c.firstFramePos);
        EXPECT_EQ(+analysis.record.BitRate, 128);
        EXPECT_EQ(analysis.record.Title, "song.mp3"); // no tag: the file name
    }
}

TEST(Search, NoAcceptablePair_LeavesResetRecordWithFacts) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Bitrate index 0 in the free format header gives no frame length to find a successor with.
    // Six bytes is one more than the sizes that return 0 without a search.
    const Case cases[] = {
        {"junk only", filler(5000)},
        {"single frame", frames(Mpeg1Layer3, 417, 1)},
        {"single frame then junk", frames(Mpeg1Layer3, 417, 1) + filler(100)},
        {"free format", frames(0xFFFB0064, 400, 5)},
        {"six bytes", Bytes{0xFF, 0xFB, 0x90, 0x64, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto analysis = analyzeBytes(c.bytes);
        EXPECT_EQ(analysis.result, -1);
        expectResetKeepingFacts(analysis, c.bytes.size());
    }
}

TEST(Search, SecondFrameFields_AreTheOnesKept) {
    // The first header has the original bit, the second does not.
    const auto bytes = frames(Mpeg1Layer3, 417, 1) + frames(0xFFFB9060, 417, 1);
    const auto analysis = analyzeBytes(bytes);
    ASSERT_EQ(analysis.result, 0);
    EXPECT_FALSE(analysis.record.Original);
}

TEST(Search, CrcFrameWhoseSuccessorPassesTheEnd_IsAReadError) {
    // room = length - 417 + 2 > 0, so four bytes past the end are read.
    const auto analysis = analyzeBytes(frames(Mpeg1Layer3Crc, 417, 1));
    // For this buffer room is 417 - 417 + 2 = 2. Unlike the single frame without a CRC, this
    // failure does not reset the record.
    EXPECT_EQ(analysis.result, -1);
    EXPECT_EQ(+analysis.record.Version, 1); // the values found so far stay
}

TEST(Search, ScanLimit_StopsTheSearch) {
    const auto bytes = filler(1000) + frames(Mpeg1Layer3, 417, 3);
    // The frames start at 1000, beyond a limit of 500 but within 2000.
    EXPECT_EQ(analyzeBytes(bytes, 500).result, -1);
    EXPECT_EQ(analyzeBytes(bytes, 2000).result, 0);
}

TEST(Search, FiveBytesOrFewer_SucceedWithoutFacts) {
    for (std::size_t size = 0; size <= 5; ++size) {
        const auto analysis = analyzeBytes(filler(size, 0xFF));
        EXPECT_EQ(analysis.result, 0);
        EXPECT_EQ(+analysis.record.FileLength, 0);
        EXPECT_EQ(+analysis.record.FileDate, 0);
    }
}

TEST(Search, MessagePump_RunsEvery300BytesScanned) {
    int pumped = 0;
    setMessagePump([&] { ++pumped; });
    const auto analysis = analyzeBytes(filler(3000) + frames(Mpeg1Layer3, 417, 2));
    // The lambda refers to a local counter, so the pump must be cleared before the test returns,
    // or a later search could call it after the counter is gone.
    setMessagePump(nullptr);
    EXPECT_EQ(analysis.result, 0);
    EXPECT_EQ(pumped, 10); // positions 300, 600 ... 3000
}

TEST(Search, Tag_IsReadAfterAnAcceptedPair) {
    TMPEGAudioRecord tagged{};
    resetRecord(tagged);
    tagged.Title = "A Title";
    tagged.Artist = "An Artist";
    tagged.Genre = 8;
    const TagBlock tag = buildTagBlock(tagged);
    const auto bytes = frames(Mpeg1Layer3, 417, 3) + Bytes(tag.begin(), tag.end());
    const auto analysis = analyzeBytes(bytes);
    ASSERT_EQ(analysis.result, 0);
    EXPECT_EQ(analysis.record.TagId, "TAG");
    EXPECT_EQ(analysis.record.Title, "A Title");
    EXPECT_EQ(analysis.record.Artist, "An Artist");
    EXPECT_EQ(+analysis.record.Genre, 8);
}

TEST(Search, ExactlyTagSizedFile_IsNotReadForATag) {
    const auto bytes = frames(0xFFFF2400, 64, 2); // Layer I, 64k, 48k: 64-byte frames
    ASSERT_EQ(bytes.size(), 128u);
    const auto analysis = analyzeBytes(bytes);
    EXPECT_EQ(analysis.result, 0);
    // Longer files without a tag get the file name as title; at exactly 128 bytes the reset title
    // stays.
    EXPECT_EQ(analysis.record.Title, "[notag]");
}

} // namespace
