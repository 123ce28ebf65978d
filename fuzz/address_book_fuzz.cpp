// Fuzz target: the browser's "AddressBrw.txt", as a user's editor may leave
// it. No folder read is empty or holds a line end, and the list written back
// reads the same.
#include "browser/addressbook.h"
#include "fuzz_tempfile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vardeck::browser;
    const QStringList folders = readAddressBook(
        QString::fromStdString(vardeck::fuzz::writeScratchFile("AddressBrw.txt", data, size)));
    for (const QString& folder : folders)
        if (folder.isEmpty() || folder.contains(QLatin1Char('\n')) ||
            folder.contains(QLatin1Char('\r')))
            std::abort();
    const QString again =
        QString::fromStdString(vardeck::fuzz::writeScratchFile("Again.txt", nullptr, 0));
    if (!writeAddressBook(again, folders) || readAddressBook(again) != folders)
        std::abort();
    return 0;
}
