// Private modules: shared libraries built with the program that one of its
// libraries loads when a part is first needed, so that the libraries such a
// part brings along (and the resident pages their loading touches) stay out
// of a player that never needs it.
#pragma once

#include <string>
#include <vector>

namespace vardeck::platform {

// A module's entry point, or why there is none.
struct ModuleEntry {
    void* entry = nullptr; // the address of the entry symbol in the module
    std::string error;     // why the module gave no entry; empty with one
};

// Where modules are looked for: the folder of the library (or program) this
// code is linked into, where they are installed with it, then the folder of
// the running program. Each ends in a slash.
std::vector<std::string> moduleFolders();

// Loads the module `fileName` from the first of moduleFolders() that holds
// it and looks up its symbol `entryName`. The module stays loaded for the
// rest of the process: what it made may live as long. `what` names the
// module in the error ("the zip reader"), which also names the file and
// the folders looked in. Not synchronised: call it from the initialiser of
// a function-local static, which runs once whatever the threads.
ModuleEntry loadModule(const std::string& fileName, const char* entryName, const std::string& what);

} // namespace vardeck::platform
