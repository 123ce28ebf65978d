// A station's title as the desktop's media controls get it.
#include "app/mprismetadata.h"

#include <gtest/gtest.h>

namespace {

// The first spaced dash splits and later ones stay in the title: "The Band  -  A Song - Live"
// gives "The Band" and "A Song - Live". Without a split the artist is empty and the whole text,
// trimmed, is the title, so " - Title" becomes "- Title".
TEST(StreamTitle, SplitIntoArtistAndTitle_OnlyAtASpacedDashWithTextOnBothSides) {
    const struct {
        const char* sent;
        const char* artist;
        const char* title;
    } cases[] = {
        {"Artist - Title", "Artist", "Title"},
        {"  The Band  -  A Song - Live  ", "The Band", "A Song - Live"},
        {"Jay-Z", "", "Jay-Z"},
        {"News at nine", "", "News at nine"},
        {" - Title", "", "- Title"},
        {"Artist - ", "", "Artist -"},
        {"Bj\u00f6rk - J\u00f3ga", "Bj\u00f6rk", "J\u00f3ga"},
    };
    for (const auto& c : cases) {
        const auto parts = vardeck::app::splitStreamTitle(QString::fromUtf8(c.sent));
        EXPECT_EQ(parts.artist, QString::fromUtf8(c.artist)) << c.sent;
        EXPECT_EQ(parts.title, QString::fromUtf8(c.title)) << c.sent;
    }
}

} // namespace
