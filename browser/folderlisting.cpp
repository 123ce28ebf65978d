// Reads one folder with readdir and matches names with fnmatch.
#include "browser/folderlisting.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fnmatch.h>
#include <memory>
#include <strings.h>
#include <sys/stat.h>

namespace vardeck::browser {

namespace {
// Walks a folder entry by entry, keeps the regular files whose names match and sorts them once at
// the end. The DIR handle belongs to a unique_ptr with this deleter, so each return path closes
// it. An open or read error is passed on as its errno, and names gathered before a read error stay
// in the listing.
struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
} // namespace

std::string withTrailingSlash(const std::string& folder) {
    return !folder.empty() && folder.back() == '/' ? folder : folder + '/';
}

FolderListing listFolder(const std::string& folder, const std::string& pattern) {
    FolderListing listing;
    const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir) {
        listing.error = errno;
        return listing;
    }
    const std::string prefix = withTrailingSlash(folder);
    for (;;) {
        // readdir returns null both at the end and on failure; only errno, cleared before the
        // call, tells them apart.
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (!entry) {
            listing.error = errno;
            break;
        }
        const std::string name = entry->d_name;
        if (name == "." || name == ".." ||
            fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0)
            continue;
        bool regular = entry->d_type == DT_REG;
        // Some file systems report no type, and a link needs its target's, so stat decides; a
        // dangling link fails there and is left out.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st;
            regular = stat((prefix + name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
        }
        if (regular)
            listing.names.push_back(name);
    }
    std::sort(listing.names.begin(), listing.names.end(),
              [](const std::string& a, const std::string& b) {
                  const int blind = strcasecmp(a.c_str(), b.c_str());
                  return blind != 0 ? blind < 0 : a < b;
              });
    return listing;
}

} // namespace vardeck::browser
