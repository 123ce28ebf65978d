// Fuzz target: the Open URL window's "Bookmarks.txt", as a user's editor may
// leave it. No address read holds a line end, and the list written back
// reads the same.
#include "app/bookmarks.h"
#include "fuzz_tempfile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList addresses = readBookmarks(
        QString::fromStdString(vardeck::fuzz::writeScratchFile("Bookmarks.txt", data, size)));
    for (const QString& address : addresses)
        if (address.contains(QLatin1Char('\n')))
            std::abort();
    const QString again =
        QString::fromStdString(vardeck::fuzz::writeScratchFile("Again.txt", nullptr, 0));
    if (!writeBookmarks(again, addresses) || readBookmarks(again) != addresses)
        std::abort();
    return 0;
}
