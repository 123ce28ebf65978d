// Header search with the two-frame check, Xing header and tag reading.
#include "media/mpegscan.h"

#include "media/frameheader.h"
#include "media/id3v1.h"
#include "media/lameheader.h"
#include "platform/filefacts.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace vardeck::media {

namespace {

int32_t clampToI32(int64_t value) {
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

void applyFacts(const SongFileFacts& facts, TMPEGAudioRecord& record) {
    record.FileDate = facts.date;
    record.FileAttr = facts.attributes;
    record.VolumeLabel = facts.volumeLabel;
    // FileLength is a signed 32-bit field: larger files store its maximum
    // (their real size still drives durations and the search).
    record.FileLength = clampToI32(facts.size);
}

// Back to the reset state, keeping the file name and the file facts.
void resetKeepingFacts(const SongFileFacts& facts, TMPEGAudioRecord& record) {
    const ShortString<255> fileName = record.FileName;
    resetRecord(record);
    record.FileName = fileName;
    applyFacts(facts, record);
}

// The LAME extension's loudness behind a Xing or Info header whose mark
// starts at `markPos`, nothing when there is none.
LameLoudness readLame(BufferedReader& in, int64_t markPos, uint32_t xingFlags) {
    uint8_t lame[LameExtensionSize];
    in.seek(markPos + int64_t(lameExtensionOffset(xingFlags)));
    if (!in.read(lame, sizeof lame))
        return {};
    return readLameLoudness(lame);
}

// Reads a Xing header, if the accepted frame carries one, and the loudness
// of the LAME extension behind it or behind an Info header. False on a read
// error or a Xing header without frame count.
bool readXing(BufferedReader& in, int64_t framePos, int64_t fileSize, TMPEGAudioRecord& record,
              LameLoudness& lame) {
    char mark[4];
    const int64_t markPos = framePos + xingOffset(record);
    in.seek(markPos);
    if (!in.read(mark, 4))
        return false;
    const bool xing = std::memcmp(mark, "Xing", 4) == 0;
    if (!xing && std::memcmp(mark, "Info", 4) != 0)
        return true;
    uint8_t rest[116];
    if (!in.read(rest, sizeof rest)) {
        if (!xing)
            return true;
        record.BitRate = -1;
        return false;
    }
    lame = readLame(in, markPos,
                    uint32_t(rest[0]) << 24 | uint32_t(rest[1]) << 16 | uint32_t(rest[2]) << 8 |
                        rest[3]);
    return !xing || applyXingHeader(rest, fileSize, record);
}

// Without a tag the title falls back to the file name.
bool readTag(BufferedReader& in, TMPEGAudioRecord& record) {
    TagBlock block;
    in.seek(in.size() - int64_t(TagSize));
    if (!in.read(block.data(), TagSize))
        return false;
    if (!readTagBlock(block, record))
        record.Title = platform::fileNamePart(record.FileName.str());
    return true;
}

} // namespace

void resetRecord(TMPEGAudioRecord& record) {
    std::memset(&record, 0, sizeof record);
    record.TagId = "BAD";
    record.Title = "[notag]";
    record.Artist = "[notag]";
    record.Album = "[notag]";
    record.Comment = "[notag]";
    record.Year = "    ";
    record.Genre = 255;
}

int scanSong(ByteSource& source, const SongFileFacts& facts, int32_t scanLimit,
             TMPEGAudioRecord& record, int32_t& firstFramePos, Id3v2Values* id3v2,
             LameLoudness* lameOut) {
    if (facts.size <= 5)
        return 0;
    applyFacts(facts, record);

    BufferedReader in(source, facts.size);
    const int64_t size = facts.size;
    const auto withinLimit = [&] { return scanLimit <= 0 || in.position() <= scanLimit; };
    int result = -1;
    int64_t framePos = 0;
    LameLoudness lame;
    if (id3v2) {
        if (const auto place = findFrontId3v2(in)) {
            *id3v2 = readId3v2(in, *place);
            if (place->start == 0 &&
                place->size < size) // a size cut to the file is damaged: search it all
                framePos = place->size;
        }
        in.seek(framePos);
    }
    do {
        uint32_t header;
        if (!in.readBigEndian32(header))
            return -1;
        bool valid = decodeFrameHeader(header, size, record);
        while (!valid && !in.atEnd() && withinLimit()) {
            uint8_t next;
            if (!in.readByte(next))
                return -1;
            header = header << 8 | next;
            valid = decodeFrameHeader(header, size, record);
            if (in.position() % 300 == 0)
                runMessagePump();
        }
        framePos = in.position() - 4;
        firstFramePos = clampToI32(framePos);
        const int64_t room = size - framePos - record.FrameLength + (record.ErrorProt ? 2 : 0);
        if (valid && room > 0) {
            in.seek(framePos + record.FrameLength);
            if (!in.readBigEndian32(header))
                return -1;
            if (decodeFrameHeader(header, size, record)) {
                result = 0;
                if (!readXing(in, framePos, size, record, lame))
                    return -1;
                if (size > int64_t(TagSize) && !readTag(in, record))
                    return -1;
            } else {
                resetKeepingFacts(facts, record);
                in.seek(framePos + 1);
            }
        } else {
            resetKeepingFacts(facts, record);
            firstFramePos = clampToI32(size + 1);
        }
    } while (result != 0 && !in.atEnd() && withinLimit());
    // Looked for last, where the ID3v1 tag was read: the end is at hand.
    if (id3v2 && id3v2->version == 0)
        if (const auto place = findAppendedId3v2(in))
            *id3v2 = readId3v2(in, *place);
    if (lameOut)
        *lameOut = lame;
    return result;
}

} // namespace vardeck::media
