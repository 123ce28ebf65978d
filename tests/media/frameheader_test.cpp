// Frame header decoding and the Xing header.
#include "media/frameheader.h"
#include "songbytes.h"

#include <gtest/gtest.h>

using namespace vardeck::media;
using vardeck::test::analyzeBytes;
using vardeck::test::frames;
using vardeck::test::putXing;

namespace {

TMPEGAudioRecord recordForFile(int64_t size) {
    TMPEGAudioRecord record{};
    record.FileLength = int32_t(std::min<int64_t>(size, INT32_MAX));
    record.FileDate = 1;
    return record;
}

struct HeaderCase {
    uint32_t header;
    int version, layer, bitRate, sampleRate, mode;
    bool errorProt, padding, copyright, original;
    int frameLength;
};

// Each row is one header as the standards' tables decode it.
const HeaderCase headerCases[] = {
    // MPEG-1 Layer III 128k 44.1k joint stereo, original
    {0xFFFB9064, 1, 3, 128, 44100, 1, false, false, false, true, 417},
    {0xFFFB9264, 1, 3, 128, 44100, 1, false, true, false, true, 418},
    // MPEG-1 Layer I 128k 48k; 384k 44.1k with padding
    {0xFFFF4400, 1, 1, 128, 48000, 0, false, false, false, false, 128},
    {0xFFFFC200, 1, 1, 384, 44100, 0, false, true, false, false, 420},
    // MPEG-1 Layer II 192k 44.1k with CRC, copyright
    {0xFFFCA008, 1, 2, 192, 44100, 0, true, false, true, false, 626},
    // MPEG-1 Layer III 320k 32k dual channel
    {0xFFFBE880, 1, 3, 320, 32000, 2, false, false, false, false, 1440},
    // MPEG-2 Layer III 64k 22.05k mono
    {0xFFF380C0, 2, 3, 64, 22050, 3, false, false, false, false, 208},
    // MPEG-2 Layer II 160k 24k (1152 samples: the MPEG-1 formula)
    {0xFFF5E400, 2, 2, 160, 24000, 0, false, false, false, false, 960},
    // MPEG-2 Layer I 256k 16k
    {0xFFF7E800, 2, 1, 256, 16000, 0, false, false, false, false, 768},
    // MPEG-2.5 Layer III 8k 8k mono, with CRC
    {0xFFE218C0, 3, 3, 8, 8000, 3, true, false, false, false, 72},
    // MPEG-2.5 Layer III 64k 11.025k
    {0xFFE38000, 3, 3, 64, 11025, 0, false, false, false, false, 417},
};

TEST(FrameHeader, StandardTables_DecodeEveryField) {
    for (const auto& c : headerCases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.header);
        TMPEGAudioRecord record = recordForFile(100000);
        EXPECT_TRUE(decodeFrameHeader(c.header, 100000, record));
        EXPECT_EQ(+record.Version, c.version);
        EXPECT_EQ(+record.Layer, c.layer);
        EXPECT_EQ(+record.BitRate, c.bitRate);
        EXPECT_EQ(+record.SampleRate, c.sampleRate);
        EXPECT_EQ(+record.Mode, c.mode);
        EXPECT_EQ(bool(record.ErrorProt), c.errorProt);
        EXPECT_EQ(bool(record.Padding), c.padding);
        EXPECT_EQ(bool(record.Copyright), c.copyright);
        EXPECT_EQ(bool(record.Original), c.original);
        EXPECT_EQ(+record.FrameLength, c.frameLength);
        EXPECT_EQ(+record.Duration, 100000 * 8 / (c.bitRate * 1000));
    }
}

TEST(FrameHeader, InvalidHeaders_AreRejectedAndClearTheFields) {
    const uint32_t invalid[] = {
        0x00000000, // no sync
        0xFFDB9064, // only 10 sync bits
        0xFFEB9064, // reserved version
        0xFFF99064, // layer 0
        0xFFFBF064, // bit-rate index 15
        0xFFFB0064, // free format (bit rate 0)
        0xFFFB9C64, // reserved sample rate
    };
    for (const uint32_t header : invalid) {
        SCOPED_TRACE(testing::Message() << std::hex << header);
        TMPEGAudioRecord record = recordForFile(100000);
        decodeFrameHeader(0xFFFB9264, 100000, record); // leave values behind
        EXPECT_FALSE(decodeFrameHeader(header, 100000, record));
        EXPECT_FALSE(record.Padding);
        EXPECT_EQ(+record.FrameLength, 0);
    }
}

TEST(FrameHeader, RecordFactsDecideValidity) {
    TMPEGAudioRecord noDate = recordForFile(100000);
    noDate.FileDate = 0;
    EXPECT_FALSE(decodeFrameHeader(0xFFFB9064, 100000, noDate));
    TMPEGAudioRecord tiny = recordForFile(5);
    EXPECT_FALSE(decodeFrameHeader(0xFFFB9064, 5, tiny));
}

TEST(FrameHeader, HugeFiles_ClampDurationInsteadOfOverflowing) {
    const int64_t fiveGiB = int64_t(5) << 30;
    TMPEGAudioRecord record = recordForFile(fiveGiB);
    ASSERT_TRUE(decodeFrameHeader(0xFFFB9064, 300 << 20, record)); // 300 MiB at 128k
    EXPECT_EQ(+record.Duration, (int64_t(300) << 20) * 8 / 128000);
    ASSERT_TRUE(decodeFrameHeader(0xFFE218C0, fiveGiB, record)); // 5 GiB at 8k
    EXPECT_EQ(+record.Duration, 65535);
}

TEST(Xing, FrameCount_GivesDurationAverageFrameLengthAndVariableBitRate) {
    struct Case {
        uint32_t header;
        std::size_t frameLength, xingOffset;
        uint32_t frameCount;
        int duration;
    };
    const Case cases[] = {
        {0xFFFB9064, 417, 36, 1000, 26}, // MPEG-1 stereo, 44.1k: 1152 * 1000 / 44100 = 26.1
        {0xFFFB90C4, 417, 21, 1000, 26}, // MPEG-1 mono
        {0xFFF38064, 208, 21, 1000, 26}, // MPEG-2 stereo, 22.05k: 576 * 1000 / 22050 = 26.1
        {0xFFF380C4, 208, 13, 1000, 26}, // MPEG-2 mono
        {0xFFF380C4, 208, 13, 2000, 52}, {0xFFE218C0, 72, 13, 1000, 72}, // MPEG-2.5 mono, 8k
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.header << std::dec << " " << c.frameCount);
        auto bytes = frames(c.header, c.frameLength, 3);
        putXing(bytes, c.xingOffset, 0x0F, c.frameCount);
        const auto analysis = analyzeBytes(bytes);
        EXPECT_EQ(analysis.result, 0);
        EXPECT_EQ(+analysis.record.BitRate, -1);
        EXPECT_EQ(+analysis.record.Duration, c.duration);
        EXPECT_EQ(+analysis.record.FrameLength, bytes.size() / c.frameCount);
    }
}

TEST(Xing, MissingOrZeroFrameCount_FailsTheAnalysis) {
    for (const auto& [flags, count] : {std::pair{0x0Eu, 1000u}, std::pair{0x0Fu, 0u}}) {
        auto bytes = frames(0xFFFB9064, 417, 3);
        putXing(bytes, 36, flags, count);
        const auto analysis = analyzeBytes(bytes);
        EXPECT_EQ(analysis.result, -1);
        EXPECT_EQ(+analysis.record.BitRate, -1);
        EXPECT_EQ(+analysis.record.Duration, 0);
    }
}

TEST(Xing, MarkAtAnotherOffset_IsNotAXingHeader) {
    auto bytes = frames(0xFFFB9064, 417, 3);
    putXing(bytes, 21, 0x0F, 1000); // the mono offset in a stereo frame
    const auto analysis = analyzeBytes(bytes);
    EXPECT_EQ(analysis.result, 0);
    EXPECT_EQ(+analysis.record.BitRate, 128);
}

} // namespace
