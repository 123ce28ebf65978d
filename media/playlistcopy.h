// Copying the song files of a playlist into one folder: progress, cancel,
// failures collected per file, no file overwritten unasked, no partial file
// left behind.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vardeck::media {

// Where the copy stands: the file being copied (0-based; fileCount once
// done) and the bytes copied of all files so far.
struct CopyProgress {
    std::size_t fileIndex = 0;
    std::size_t fileCount = 0;
    uint64_t bytesDone = 0;
    uint64_t bytesTotal = 0;
    std::string source;
};

// What to do when the folder holds a different file of the same name.
enum class ExistingFileAnswer { Skip, Overwrite, Cancel };

struct CopyFailure {
    std::string source;
    std::string destination;
    // "Cannot open file " + source, or "Cannot create file " + destination.
    std::string message;
    int error = 0; // the system's error code
};

struct CopyReport {
    std::size_t copied = 0;
    // Files already in the folder: the song itself, a copy with the same
    // content, or a song listed twice.
    std::size_t alreadyThere = 0;
    // Different same-named files kept because the answer was Skip.
    std::size_t skipped = 0;
    std::vector<CopyFailure> failures;
    bool cancelled = false;
    uint64_t bytesCopied = 0;
};

struct CopyCallbacks {
    // Called before each file, now and then while copying, and at the end;
    // on the copying thread.
    std::function<void(const CopyProgress&)> progress;
    // Asked (on the copying thread) before a different file of the same
    // name would be replaced; without it such files are kept.
    std::function<ExistingFileAnswer(const std::string& source, const std::string& destination)> askExisting;
    // Set from any thread to stop: the file being copied is dropped whole.
    const std::atomic<bool>* cancel = nullptr;
};

// The folder a copy goes to: `folder` made absolute, its parent when it
// names a file, with a trailing '/'; empty for an empty name (in which
// nothing is copied).
std::string copyDestinationFolder(const std::string& folder);

// Copies each file of `sources` into `folder` under its own name, in order.
// Every copy is written under a temporary name in the folder and renamed
// once complete and on disk, so a failure or a cancel leaves no partial
// file; it gets the source's permission bits (less the umask) and the
// current time. A file is never copied onto itself. A failing file is
// recorded and the copy goes on with the next one.
CopyReport copySongFiles(const std::vector<std::string>& sources, const std::string& folder,
                         const CopyCallbacks& callbacks);

// The full paths of the regular files in `folder` whose names match
// "*.mp?" (any case), sorted by name ignoring case.
std::vector<std::string> listSongFiles(const std::string& folder);

} // namespace vardeck::media
