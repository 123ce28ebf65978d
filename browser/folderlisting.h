// The folder listing of the file browser: the names of one folder's files
// that match a wildcard pattern. No Qt here.
#pragma once

#include <string>
#include <vector>

namespace vardeck::browser {

struct FolderListing {
    std::vector<std::string> names; // without folder, sorted by name ignoring case
    int error = 0;                  // errno when the folder could not be read
};

// The regular files (symbolic links followed) directly in `folder` whose
// names match `pattern` ("*" and "?" wildcards, ignoring case, as a Windows
// file search matches "*.mp?"). Sub-folders are never entered, so links that
// loop cannot hold the listing up. Ties of the case-blind order keep byte
// order, so the listing is the same on every read.
FolderListing listFolder(const std::string& folder, const std::string& pattern);

// `folder` with a trailing '/' added when missing.
std::string withTrailingSlash(const std::string& folder);

} // namespace vardeck::browser
