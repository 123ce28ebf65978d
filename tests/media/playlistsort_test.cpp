// Sorting the playlist by template or comparison, and Random Sort.
#include "media/mpegaudiolist.h"
#include "testhome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>

using namespace vardeck::media;
namespace fs = std::filesystem;

namespace {

// Entry `id` with a tag title and a duration, added without any file.
void addSong(TMPEGAudioList& list, const std::string& id, const std::string& title,
             uint16_t duration = 0) {
    TMPEGAudioRecord r{};
    r.TagId = "TAG";
    r.Title = title;
    r.Duration = duration;
    r.FileName = id;
    list.AddData(r);
}

// Joins the ids in list order. The result can be compared as one string because these tests use
// ids of one character.
std::string order(const TMPEGAudioList& list) {
    std::string ids;
    for (int i = 0; i < list.Count(); ++i)
        ids += list[i].FileName();
    return ids;
}

} // namespace

TEST(PlaylistSort, ByTemplate_AscendingAndDescending) {
    TMPEGAudioList list;
    // The durations are picked so that plain text order would be wrong: as bare text "1200" <
    // "300" < "61" < "9", the exact reverse of the numeric order.
    addSong(list, "a", "Charlie", 300);
    addSong(list, "b", "alpha", 9);
    addSong(list, "c", "Bravo", 1200);
    addSong(list, "d", "Delta", 61);
    list.SortMode = 1;
    list.SortTemplate = "%title%";
    list.Sort();
    EXPECT_EQ(order(list), "cadb"); // byte order: upper case before lower case
    list.SortDescending = true;
    list.Sort();
    EXPECT_EQ(order(list), "bdac");
    // The duration key is right-aligned, so text order is numeric order.
    list.SortTemplate = "%duration%";
    // Still descending from the step before: 1200, 300, 61, 9. The list stood at "bdac", so a sort
    // that did nothing would be noticed.
    list.Sort();
    EXPECT_EQ(order(list), "cadb");
    list.SortDescending = false;
    list.Sort();
    EXPECT_EQ(order(list), "bdac");
}

TEST(PlaylistSort, ComparisonChoice) {
    // Builds a fresh list for each call, since a sort changes the order in place and one result
    // would otherwise be the next one's input.
    const auto sorted = [](uint8_t mode, const std::string& templateText, bool withCompare) {
        TMPEGAudioList list;
        addSong(list, "a", "2");
        addSong(list, "b", "1");
        addSong(list, "c", "3");
        list.SortMode = mode;
        list.SortTemplate = templateText;
        if (withCompare) // by id, descending
            list.OnCompare = [](const TMPEGAudio& x, const TMPEGAudio& y) {
                // Swapping the operands turns the ascending comparison into a descending one,
                // which gives "cba", an order the titles 2, 1, 3 cannot produce.
                return y.FileName().compare(x.FileName());
            };
        list.Sort();
        return order(list);
    };
    EXPECT_EQ(sorted(0, "%title%", true), "abc");  // mode 0: nothing
    EXPECT_EQ(sorted(1, "%title%", true), "bac");  // mode 1: the template
    EXPECT_EQ(sorted(2, "%title%", true), "cba");  // mode 2: the comparison
    EXPECT_EQ(sorted(2, "%title%", false), "bac"); // mode 2 without one: the template
    EXPECT_EQ(sorted(1, "title", false), "abc");   // no item in the template: nothing
    // A mode outside 0 to 2 with no comparison set falls back to the template.
    EXPECT_EQ(sorted(7, "%title%", false), "bac");

    // Lists of no entry and of one entry have nothing to exchange and must come through unchanged.
    TMPEGAudioList empty;
    empty.SortMode = 1;
    empty.SortTemplate = "%title%";
    empty.Sort();
    EXPECT_EQ(empty.Count(), 0);
    TMPEGAudioList one;
    addSong(one, "x", "only");
    one.SortMode = 1;
    one.SortTemplate = "%title%";
    one.Sort();
    EXPECT_EQ(order(one), "x");
}

TEST(PlaylistSort, QuicksortIsNotStable) {
    // Three equal keys: the middle entry is the pivot, the outer two are
    // exchanged, so a sorted list comes back reversed.
    TMPEGAudioList list;
    addSong(list, "1", "same");
    addSong(list, "2", "same");
    addSong(list, "3", "same");
    std::vector<int> positions;
    // Records each reported position, so both the number of reports and their order are checked.
    list.OnSortProgress = [&](int i) { positions.push_back(i); };
    list.SortMode = 1;
    list.SortTemplate = "%title%";
    list.Sort();
    EXPECT_EQ(order(list), "321");
    EXPECT_EQ(positions, (std::vector<int>{1, 2}));

    // Equal keys among others: "b1" and "b2" change places.
    TMPEGAudioList mixed;
    addSong(mixed, "a", "A");
    addSong(mixed, "1", "B");
    addSong(mixed, "2", "B");
    addSong(mixed, "c", "C");
    mixed.SortMode = 1;
    mixed.SortTemplate = "%title%";
    // With the first B as pivot, the scan from the left passes A and stops at "1", the scan from
    // the right passes C and stops at "2". Both stop on equal keys, so the two are exchanged.
    mixed.Sort();
    EXPECT_EQ(order(mixed), "a21c");
}

TEST(PlaylistSort, InconsistentComparisonKeepsEveryEntry) {
    TMPEGAudioList list;
    std::string ids;
    // Runs over the 58 character codes from 'A' to 'z', punctuation between the cases included.
    // The ids are thus collected in byte order, which the final check relies on.
    for (char id = 'A'; id <= 'z'; ++id) {
        addSong(list, std::string(1, id), "t");
        ids += id;
    }
    std::mt19937 random(7);
    list.SortMode = 2;
    // A constant answer claims x before y and y before x at once. A scan that waits for the answer
    // to change would run off the list, so the sort has to hold its indexes within bounds by
    // itself.
    for (int answer : {-1, 1}) {
        list.OnCompare = [answer](const TMPEGAudio&, const TMPEGAudio&) { return answer; };
        list.Sort();
    }
    // The remainder is cast to int before 1 is subtracted; in unsigned arithmetic 0 - 1 would wrap
    // instead of giving -1.
    list.OnCompare = [&](const TMPEGAudio&, const TMPEGAudio&) { return int(random() % 3) - 1; };
    for (int round = 0; round < 50; ++round)
        list.Sort();
    // The order reached has no meaning here. Sorting the ids again shows whether an entry was lost
    // or doubled.
    std::string after = order(list);
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, ids);
}

TEST(PlaylistRandomSort, EveryOrderEquallyLikely_FailingFilesDropped) {
    const auto dir = vardeck::test::makeTempDir("random");
    TMPEGAudioList list;
    // Real files are needed because Random Sort opens the entries again; the three copies differ
    // in name alone.
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
        fs::copy_file(vardeck::test::fixtureDir() / "mpeg1_44k_128k_stereo.mp3", dir / name);
        list.AddFile((dir / name).string());
    }
    const auto names = [](const TMPEGAudioList& l) {
        std::string s;
        for (int i = 0; i < l.Count(); ++i)
            s += fs::path(l[i].FileName()).stem().string();
        return s;
    };
    list.SortDescending = true;
    list.SortTemplate = "%title%";
    // The callback gets the number of entries still to be placed and returns an index below it.
    // Taking the last each time picks c, then b, then a.
    list.RandomSort([](int count) { return count - 1; }); // always the last: reversed
    EXPECT_EQ(names(list), "cba");
    // Random Sort clears the sort settings, which no longer describe the order of the list.
    EXPECT_FALSE(list.SortDescending);
    EXPECT_TRUE(list.SortTemplate.empty());

    std::mt19937 generator(12345);
    std::map<std::string, int> seen;
    // Six orders over 600 rounds give 100 each with a deviation of sqrt(600 * 1/6 * 5/6), about
    // 9.1. The seed is fixed, so the counts repeat from run to run.
    constexpr int Rounds = 600;
    for (int round = 0; round < Rounds; ++round) {
        list.RandomSort(
            [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(generator); });
        ++seen[names(list)];
    }
    // Checked first because an order that never came up has no key in the map and the loop below
    // would not see it.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [permutation, count] : seen) // 100 expected; 60..140 is over 4 sigma
        EXPECT_TRUE(count > 60 && count < 140) << permutation << " " << count;

    fs::remove(dir / "b.mp3");
    int asked = 0;
    // The handler is shared beyond this list and refers to the local counter, so it has to be
    // taken out again before the test ends.
    setStandardOpenErrorHandler([&](TMPEGAudioRecord&) {
        ++asked;
        return int(AnswerIgnore);
    });
    // Without a callback the order is not predictable, so what is checked is the count and the
    // single question about the missing file.
    list.RandomSort();
    setStandardOpenErrorHandler(nullptr);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(asked, 1);
}
