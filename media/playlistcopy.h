// Copying the song files of a playlist into one folder: progress, cancel,
// failures collected per file, no file in the folder overwritten, no partial
// file left behind.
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
    // Songs not copied because the folder holds a different file of the
    // same name (which is kept): their source paths, in list order.
    std::vector<std::string> notCopied;
    std::vector<CopyFailure> failures;
    bool cancelled = false;
    uint64_t bytesCopied = 0;
};

struct CopyCallbacks {
    // Called before each file, now and then while copying, and at the end;
    // on the copying thread.
    std::function<void(const CopyProgress&)> progress;
    // Set from any thread to stop: the file being copied is dropped whole.
    const std::atomic<bool>* cancel = nullptr;
};

// The folder a copy goes to: `folder` made absolute, its parent when it
// names a file, with a trailing '/'; empty for an empty name (in which
// nothing is copied).
std::string copyDestinationFolder(const std::string& folder);

// Copies each file of `sources` into `folder` under its own name, in order.
// A file already in the folder is never replaced: a different file of the
// same name (also one copied earlier in this run, from another song of that
// name) keeps the song out (notCopied).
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
