// Where the program keeps its files: the program folder and the shipped data.
#pragma once

#include <filesystem>
#include <string>

namespace vardeck::platform {

// The folder of the running executable (from /proc/self/exe), with a
// trailing '/'.
std::string executableFolder();

// ProgramFolder, where the kept files live (vardeck.ini, default.m3u,
// Bookmarks.txt, AddressBrw.txt, user presets and skins); always ends in
// '/'. In this order: the folder given by setProgramFolderOverride() (the
// --home option), $VARDECK_HOME, the executable's folder when it can be
// written (a build tree, a portable copy), else userConfigFolder() (an
// installed program under /usr or /opt), which is created when missing.
// The choice between the last two is made once per process.
std::string programFolder();

// $XDG_CONFIG_HOME/vardeck/, or ~/.config/vardeck/ when the variable is
// unset, empty or not an absolute path; ends in '/'.
std::string userConfigFolder();

// Whether the program may create and replace files in `folder`: it exists,
// the process may write it, and it is not marked read-only (no write bit at
// all; such a folder stays untouched even by root).
bool folderIsWritable(const std::string& folder);

// Sets the folder that programFolder() returns (the --home option). An empty
// text removes the override.
void setProgramFolderOverride(const std::string& folder);

// A file or folder that ships with the program (decoder library, plug-ins,
// the default skin, presets, icons): looked up in the program folder first,
// beside the executable second. Returns the program-folder path when it
// exists in neither place.
std::string shippedPath(const std::string& relative);

// Appends '/' unless the text already ends in one (an empty text stays empty).
std::string withTrailingSlash(std::string folder);

} // namespace vardeck::platform
