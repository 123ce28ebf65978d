// The ID3v1 genre table.
#include "media/genres.h"

#include "platform/asciicase.h"

namespace vardeck::media {

// Maps genre numbers to names and back through one table. The number is the index and is stored
// nowhere else, so the order must stay: tags hold just the number, and moving a name would relabel
// existing songs. genreNumber compares against these spellings, so changing one makes lookups by
// the former spelling return 255.
const std::array<const char*, 126> GenreNames = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk",
    "Grunge", "Hip-Hop", "Jazz", "Metal", "New Age", "Oldies",
    "Other", "Pop", "R&B", "Rap", "Reggae", "Rock",
    "Techno", "Industrial", "Alternative", "Ska", "Death Metal", "Pranks",
    "Soundtrack", "Euro-Techno", "Ambient", "Trip-Hop", "Vocal", "Jazz+Funk",
    "Fusion", "Trance", "Classical", "Instrumental", "Acid", "House",
    "Game", "Sound Clip", "Gospel", "Noise", "AlternRock", "Bass",
    "Soul", "Punk", "Space", "Meditative", "Instrumental Pop", "Instrumental Rock",
    "Ethnic", "Gothic", "Darkwave", "Techno-Industrial", "Electronic", "Pop-Folk",
    "Eurodance", "Dream", "Southern Rock", "Comedy", "Cult", "Gangsta",
    "Top 40", "Christian Rap", "Pop/Funk", "Jungle", "Native American", "Cabaret",
    "New Wave", "Psychadelic", "Rave", "Showtunes", "Trailer", "Lo-Fi",
    "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical",
    "Rock & Roll", "Hard Rock", "Folk", "Folk-Rock", "National Folk", "Swing",
    "Fast Fusion", "Bebob", "Latin", "Revival", "Celtic", "Bluegrass",
    "Avantgarde", "Gothic Rock", "Progessive Rock", "Psychedelic Rock", "Symphonic Rock", "Slow Rock",
    "Big Band", "Chorus", "Easy Listening", "Acoustic", "Humour", "Speech",
    "Chanson", "Opera", "Chamber Music", "Sonata", "Symphony", "Booty Bass",
    "Primus", "Porn Groove", "Satire", "Slow Jam", "Club", "Tango",
    "Samba", "Folklore", "Ballad", "Power Ballad", "Rhythmic Soul", "Freestyle",
    "Duet", "Punk Rock", "Drum Solo", "A capella", "Euro-House", "Dance Hall",
};

std::string genreName(uint8_t genre) {
    // Index 125 gives "Dance Hall"; 126 and above are outside the table and must not be used to
    // index it.
    return genre < GenreNames.size() ? GenreNames[genre] : "Unknown";
}

// Searches from the front and returns the index of the first match, so "rock" gives 17.
uint8_t genreNumber(const std::string& name) {
    for (std::size_t i = 0; i < GenreNames.size(); ++i)
        if (platform::equalsIgnoringAsciiCase(name, GenreNames[i]))
            return uint8_t(i);
    // Lies outside the table, so genreName turns it into "Unknown".
    return 255;
}

} // namespace vardeck::media
