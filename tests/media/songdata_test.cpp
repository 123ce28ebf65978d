// Song-data files of each version, written byte by byte here, read back
// through the playlist.
#include "media/mpegaudiolist.h"
#include "media/songdata.h"
#include "testhome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

using namespace vardeck::media;

namespace {

using Bytes = std::vector<uint8_t>;

// ---- a small writer of the file format -----------------------------------

Bytes header(uint16_t version, const std::string& text = "", uint8_t flag = 0,
             const Bytes& block = {}) {
    // The version is stored high byte first, unlike the other numbers of the format, which are
    // stored low byte first.
    Bytes out = {'M', 'P', '3', 'D', 'A', 'T', 'A', 0, uint8_t(version >> 8), uint8_t(version)};
    // A single length byte, so the text may have 255 bytes at most.
    out.push_back(uint8_t(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(flag);
    out.push_back(uint8_t(block.size()));
    // Version 0x0100 has one byte for the block length, the later ones two. A block of 300 bytes
    // is written as 0x2C 0x01.
    if (version != SongDataVersion100)
        out.push_back(uint8_t(block.size() >> 8));
    out.insert(out.end(), block.begin(), block.end());
    return out;
}

// Low byte first. The writers below fill in place and never grow the buffer, so the caller has to
// provide the room.
void put16(Bytes& b, std::size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void put32(Bytes& b, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = uint8_t(v >> (8 * i));
}
// A length byte followed by the text. What lies behind the text in its slot keeps its old content,
// so a reader must go by the length.
void putString(Bytes& b, std::size_t at, const std::string& s) {
    b[at] = uint8_t(s.size());
    std::memcpy(&b[at + 1], s.data(), s.size());
}

// The classic 48-bit real of `value`.
void putReal48(Bytes& b, std::size_t at, double value) {
    // Zero is stored as six zero bytes; it has no leading one bit and cannot be written in the
    // form used below.
    std::fill_n(b.begin() + long(at), 6, 0);
    if (value == 0)
        return;
    int exponent = 0;
    // The fraction is doubled to lie in [1, 2) and its leading one is dropped, leaving 39 bits.
    // For 3.0, frexp gives 0.75 and exponent 2: the exponent byte is 130 and the mantissa 0.5 *
    // 2^39, which puts 0x40 in the last byte.
    const double fraction = std::frexp(std::fabs(value), &exponent); // [0.5, 1)
    const auto mantissa = uint64_t(std::llround((fraction * 2 - 1) * std::ldexp(1.0, 39)));
    b[at] = uint8_t(exponent + 128);
    for (int i = 0; i < 5; ++i)
        b[at + 1 + std::size_t(i)] = uint8_t(mantissa >> (8 * i));
    // The mantissa takes 39 of the 40 bits, so the top bit of the last byte is free for the sign.
    if (value < 0)
        b[at + 5] |= 0x80;
}

// Days since 30 December 1899 of a civil date, plus the time of day.
double dateTime(int y, int m, int d, int hh, int mm, int ss) {
    // Years are counted from March, which puts the leap day at the end of the year. January and
    // February belong to the year before.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Day of the March-based year, starting at 0. January is month 10 in this count, so 1 January
    // gives (153 * 10 + 2) / 5 = 306.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 in this count: era 4 gives 584388, and year 369 with
    // day 306 gives 135080. The difference is then 0 for that date.
    const double days = double(era * 146097 + doe - 719468) + 25569; // 1970-01-01 is day 25569
    return days + (hh * 3600 + mm * 60 + ss) / 86400.0;
}

int32_t dos(int y, int m, int d, int hh, int mm, int ss) {
    // Seconds are kept in steps of two, so 7:06:05 is stored with 2 and reads as second 4. The
    // shifts are done unsigned because years from 2044 on reach the top bit.
    return int32_t((uint32_t(y - 1980) << 25) | (uint32_t(m) << 21) | (uint32_t(d) << 16) |
                   (uint32_t(hh) << 11) | (uint32_t(mm) << 5) | uint32_t(ss / 2));
}

// A valid song by default; a test changes just the fields it is about.
struct OldSong {
    std::string title = "Old Title", artist = "Old Artist", fileName = "/music/old.mp3",
                label = "OLDDISK";
    double kiloHertz = 44.1;
    double when = dateTime(2001, 9, 8, 7, 6, 5);
    // Wider than the 16 bits kept after loading: 0x12320 has to arrive as 0x2320.
    uint32_t attributes = 0x12320;
};

// A record of version 0x0100 (408 bytes, aligned) or 0x0101 (324, packed).
Bytes oldRecord(uint16_t version, const OldSong& s) {
    // Both layouts agree up to offset 134. From there the aligned one inserts gaps, so the
    // duration sits at 136 instead of 135 and the length at 140 instead of 137.
    const bool v100 = version == SongDataVersion100;
    Bytes r(v100 ? 408 : 324, 0xEE); // uninterpreted bytes hold junk
    putString(r, 0, "TAG");
    putString(r, 4, s.title);
    putString(r, 35, s.artist);
    putString(r, 66, "Old Album");
    putString(r, 97, "1988");
    putString(r, 102, "Old Comment");
    r[133] = 9;
    r[134] = 4;
    put16(r, v100 ? 136 : 135, 215);
    put32(r, v100 ? 140 : 137, 3441234);
    r[v100 ? 144 : 141] = 1;
    r[v100 ? 145 : 142] = 3;
    putReal48(r, v100 ? 146 : 143, s.kiloHertz);
    put32(r, v100 ? 152 : 149, 128);
    put16(r, v100 ? 156 : 153, 0xBEEF);
    r[v100 ? 158 : 155] = 2;
    r[v100 ? 159 : 156] = 1;
    r[v100 ? 160 : 157] = 0;
    r[v100 ? 161 : 158] = 1;
    put16(r, v100 ? 162 : 159, 0xCAFE);
    // The slot holds 159 characters in version 0x0100 and 79 in 0x0101. A longer name would run
    // into the date, which is written next.
    putString(r, v100 ? 164 : 161, s.fileName);
    // The date is copied as the eight raw bytes of a double, in the byte order of the machine.
    std::memcpy(&r[v100 ? 324 : 241], &s.when, 8);
    put32(r, v100 ? 332 : 249, s.attributes);
    putString(r, v100 ? 336 : 253, s.label);
    return r;
}

// Fields not set here keep the fill pattern. That is harmless for the whole-record comparison, but
// their values mean nothing.
TMPEGAudioRecord currentRecord(const std::string& title, uint16_t selected) {
    TMPEGAudioRecord r;
    std::memset(&r, 0x5A, sizeof r); // every byte is kept, the reserved tail too
    r.TagId = "TAG";
    r.Title = title;
    r.FileName = "/music/" + title + ".mp3";
    r.Selected = selected;
    return r;
}

// A current record is stored exactly as it lies in memory, so its bytes can serve as file content
// without conversion.
Bytes recordBytes(const TMPEGAudioRecord& r) {
    const auto* p = reinterpret_cast<const uint8_t*>(&r);
    return Bytes(p, p + sizeof r);
}

std::string writeFile(const Bytes& bytes, const std::string& name = "songs.dat") {
    const auto path = (vardeck::test::makeTempDir("songdata") / name).string();
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete before the path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// For tests that look at the result code and the entries; the header parts are read and discarded.
int load(TMPEGAudioList& list, const std::string& path) {
    std::string text;
    uint8_t flag = 0;
    uint16_t length = 0;
    Bytes block;
    return list.LoadDataFile(path, text, flag, length, block);
}

} // namespace

TEST(SongData, CurrentVersion_RecordsTakenWhole_HeaderHandedOut) {
    const Bytes block(300, 0x42); // needs the two-byte block length
    const auto a = currentRecord("one", 1);
    const auto b = currentRecord("two", 0);
    const auto path = writeFile(concat(
        {header(SongDataVersion102, "My header", 7, block), recordBytes(a), recordBytes(b)}));

    TMPEGAudioList list;
    std::string text;
    uint8_t flag = 0;
    uint16_t length = 0;
    Bytes readBlock;
    ASSERT_EQ(list.LoadDataFile(path, text, flag, length, readBlock), 0);
    EXPECT_EQ(text, "My header");
    EXPECT_EQ(flag, 7);
    EXPECT_EQ(length, 300);
    EXPECT_EQ(readBlock, block);
    ASSERT_EQ(list.Count(), 2);
    // Compares whole records, so a reader that copied field by field and missed the reserved bytes
    // would fail here.
    EXPECT_EQ(std::memcmp(&list[0].Data, &a, sizeof a), 0);
    EXPECT_EQ(std::memcmp(&list[1].Data, &b, sizeof b), 0);
}

TEST(SongData, HeaderWithoutTextOrBlock_RecordsStartAt14Or13) {
    // 0x0102: 10 + 1 + 0 + 1 + 2 = 14; 0x0100: one length byte less.
    EXPECT_EQ(header(SongDataVersion102).size(), 14u);
    EXPECT_EQ(header(SongDataVersion100).size(), 13u);
    for (const uint16_t version : {SongDataVersion100, SongDataVersion101, SongDataVersion102}) {
        SongDataHeader parsed;
        // The header is parsed without a record behind it; the record size follows from the
        // version alone.
        ASSERT_EQ(parseSongDataHeader(header(version), parsed), SongDataHeaderResult::Ok);
        EXPECT_EQ(parsed.size, version == SongDataVersion100 ? 13u : 14u);
        EXPECT_EQ(parsed.recordSize, version == SongDataVersion100   ? 408u
                                     : version == SongDataVersion101 ? 324u
                                                                     : 492u);
    }
}

TEST(SongData, OlderVersions_ConvertSampleRateAndDate) {
    for (const uint16_t version : {SongDataVersion100, SongDataVersion101}) {
        SCOPED_TRACE(version);
        OldSong first;
        OldSong early;
        early.kiloHertz = 22.05;
        // Before 1980, so it cannot be expressed as a DOS date. It must load as 0, and the entry
        // then does not count as valid.
        early.when = dateTime(1975, 5, 5, 12, 0, 0);
        // The longest name each slot can take: 161 + 1 + 79 = 241 and 164 + 1 + 159 = 324, just
        // where the date begins.
        early.fileName = std::string(version == SongDataVersion100 ? 159 : 79, 'n');
        const auto path = writeFile(
            concat({header(version), oldRecord(version, first), oldRecord(version, early)}));
        TMPEGAudioList list;
        ASSERT_EQ(load(list, path), 0);
        ASSERT_EQ(list.Count(), 2);
        const auto& r = list[0].Data;
        // The record is packed: its number fields are compared by value (+),
        // a reference to one would be misaligned.
        EXPECT_EQ(r.TagId.str(), "TAG");
        EXPECT_EQ(r.Title.str(), "Old Title");
        EXPECT_EQ(r.Artist.str(), "Old Artist");
        EXPECT_EQ(r.Album.str(), "Old Album");
        EXPECT_EQ(r.Year.str(), "1988");
        EXPECT_EQ(r.Comment.str(), "Old Comment");
        EXPECT_EQ(+r.Genre, 9);
        EXPECT_EQ(+r.Track, 4);
        EXPECT_EQ(+r.Duration, 215);
        EXPECT_EQ(+r.FileLength, 3441234);
        EXPECT_EQ(+r.Version, 1);
        EXPECT_EQ(+r.Layer, 3);
        // 44.1 has no exact binary form, yet the result has to be 44100 to the hertz.
        EXPECT_EQ(+r.SampleRate, 44100);
        EXPECT_EQ(+r.BitRate, 128);
        EXPECT_EQ(+r.Reserved1, 0xBEEF);
        EXPECT_EQ(+r.Mode, 2);
        EXPECT_EQ(+r.Copyright, 1);
        EXPECT_EQ(+r.Original, 0);
        EXPECT_EQ(+r.ErrorProt, 1);
        EXPECT_EQ(+r.Crc, 0xCAFE);
        EXPECT_EQ(r.FileName.str(), "/music/old.mp3");
        EXPECT_EQ(+r.FileDate, dos(2001, 9, 8, 7, 6, 5));
        EXPECT_EQ(+r.FileAttr, 0x2320);
        EXPECT_EQ(r.VolumeLabel.str(), "OLDDISK");
        // The old records have no place for these fields. They must be 0, not leftovers or the
        // junk put between the old fields.
        EXPECT_EQ(+r.Padding, 0);
        EXPECT_EQ(+r.FrameLength, 0);
        EXPECT_EQ(+r.Selected, 0);
        EXPECT_TRUE(list[0].IsValid());

        EXPECT_EQ(+list[1].Data.SampleRate, 22050);
        EXPECT_EQ(+list[1].Data.FileDate, 0);
        EXPECT_FALSE(list[1].IsValid());
        EXPECT_EQ(list[1].Data.FileName.str(), early.fileName);
    }
}

TEST(SongData, MalformedFiles) {
    const Bytes record = recordBytes(currentRecord("x", 0));
    Bytes lowerMagic = concat({header(SongDataVersion102), record});
    std::memcpy(lowerMagic.data(), "mp3data", 7);
    Bytes shortArea = concat({header(SongDataVersion102), record});
    shortArea.pop_back();
    // The header announces a block of 100 bytes, of which 50 are there.
    const Bytes truncatedHeader = [] {
        Bytes h = header(SongDataVersion102, "text", 0, Bytes(100, 1));
        h.resize(h.size() - 50);
        return h;
    }();
    struct Case {
        const char* what;
        Bytes bytes;
        int result;
    };
    // -1 stands for a header that cannot be used, -3 for a record area that is no multiple of the
    // record size. An unknown version has no record size, so it passes only when nothing follows
    // the header.
    const Case cases[] = {
        {"lower-case magic", lowerMagic, -1},
        {"record area of 491 bytes", shortArea, -3},
        {"record area of 1 byte", concat({header(SongDataVersion101), Bytes(1)}), -3},
        {"header cut short", truncatedHeader, -1},
        {"only the magic", Bytes{'M', 'P', '3', 'D', 'A', 'T', 'A'}, -1},
        {"empty file", Bytes{}, -1},
        {"no records", header(SongDataVersion101), 0},
        {"unknown version, no records", header(0x0200), 0},
        {"unknown version with a record", concat({header(0x0200), record}), -1},
    };
    for (const auto& c : cases) {
        TMPEGAudioList list;
        EXPECT_EQ(load(list, writeFile(c.bytes)), c.result) << c.what;
        // A refused file must leave the list empty; the sizes are checked before entries are
        // added.
        EXPECT_EQ(list.Count(), 0) << c.what;
    }
    TMPEGAudioList list;
    EXPECT_EQ(load(list, "/nonexistent/songs.dat"), -1);
    // The type test compares the magic upper-cased; the reader does not.
    EXPECT_EQ(list.GetFileType(writeFile(lowerMagic)), FileTypeSongData);
}

TEST(SongData, ProgressCountsRecords_AndStops) {
    Bytes file = header(SongDataVersion102);
    for (int i = 0; i < 5; ++i)
        file = concat({file, recordBytes(currentRecord("song" + std::to_string(i), 0))});
    const auto path = writeFile(file);

    TMPEGAudioList list;
    std::vector<std::pair<int, int>> seen;
    // Called after the entry has been added, with numbers from 1 and a total derived from the file
    // size. Returning false ends the load with -2, here at the third of five.
    list.OnAddProgress = [&](TMPEGAudio& item, const std::string& listName, int number, int total) {
        EXPECT_EQ(listName, path);
        EXPECT_EQ(item.Data.Title.str(), "song" + std::to_string(number - 1));
        seen.emplace_back(number, total);
        return number < 3;
    };
    EXPECT_EQ(load(list, path), -2);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 5}, {2, 5}, {3, 5}}));
    EXPECT_EQ(list.Count(), 3); // the entry just added stays

    // Without a callback nothing stops the load. This path also has to recognize the file type by
    // itself.
    TMPEGAudioList all;
    EXPECT_EQ(all.LoadFromFile(path), 0);
    EXPECT_EQ(all.Count(), 5);
}

TEST(SongData, Real48AndDateConversions) {
    const uint8_t one[6] = {129, 0, 0, 0, 0, 0};
    // Exponent byte 130 means a factor of 2, 0x40 adds a half to the implied one, and 0x80 is the
    // sign: -(1.5 * 2) = -3.
    const uint8_t minusThree[6] = {130, 0, 0, 0, 0, 0x80 | 0x40};
    // An exponent byte of 0 means zero whatever the other bytes hold.
    const uint8_t zero[6] = {0, 1, 2, 3, 4, 5};
    EXPECT_EQ(real48ToDouble(one), 1.0);
    EXPECT_EQ(real48ToDouble(minusThree), -3.0);
    EXPECT_EQ(real48ToDouble(zero), 0.0);

    EXPECT_EQ(dateTimeToDosDate(dateTime(1980, 1, 1, 0, 0, 0)), dos(1980, 1, 1, 0, 0, 0));
    EXPECT_EQ(dateTimeToDosDate(dateTime(2099, 12, 31, 23, 59, 58)), dos(2099, 12, 31, 23, 59, 58));
    EXPECT_EQ(dateTimeToDosDate(dateTime(1979, 12, 31, 23, 59, 59)), 0);
    // The accepted range ends with 2099, although seven bits for the year would reach 2107.
    EXPECT_EQ(dateTimeToDosDate(dateTime(2100, 1, 1, 0, 0, 0)), 0);
    // Neither this nor the huge value below fits an integer, so the range has to be tested before
    // converting.
    EXPECT_EQ(dateTimeToDosDate(std::nan("")), 0);
    EXPECT_EQ(dateTimeToDosDate(1e300), 0);
    // A time that rounds up to midnight belongs to the next day.
    EXPECT_EQ(dateTimeToDosDate(dateTime(2000, 2, 28, 0, 0, 0) + 1 - 1e-10),
              dos(2000, 2, 29, 0, 0, 0));
}
