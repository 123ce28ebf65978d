// Where the program keeps its files: the program folder and the shipped data.
#pragma once

#include <filesystem>
#include <string>

namespace vardeck::platform {

// The folder of the running executable (from /proc/self/exe), with a
// trailing '/'.
std::string executableFolder();

// ProgramFolder: the folder given by setProgramFolderOverride() (the
// --home option), else $VARDECK_HOME, else the executable's folder; always
// ends in '/'. Settings, default.m3u, Bookmarks.txt... live here.
std::string programFolder();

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
