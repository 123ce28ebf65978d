/*
 * Opens three shared libraries at run time and fills one table of function pointers from them. The
 * first codecLibrary() call runs load(), which opens every library before it looks up any symbol.
 * The outcome is kept in a static, so a failure is also final: later calls return null with the
 * same reason.
 */
#include "codec_library.h"

#include <dlfcn.h>

namespace xaudio {

namespace {

// The # operator does not expand its argument, hence the second macro around it.
#define XA_STRING(name) #name
// The name after the header's own mapping (mpg123_param: "mpg123_param2").
#define XA_SYMBOL(name) XA_STRING(name)

struct Loaded {
    CodecLibrary functions{};
    std::string error;
    bool ok = false;
};

template <typename Function>
void resolve(void* const handles[], const char* name, Function& target, std::string& error) {
    // The libraries are searched in order until one has the name. This relies on `target` starting
    // null, which functions{} ensures.
    for (int i = 0; i < 3 && !target; ++i)
        target = reinterpret_cast<Function>(dlsym(handles[i], name));
    if (!target && error.empty())
        error = std::string("The decoding libraries lack ") + name;
}

Loaded load() {
    Loaded loaded;
    // Kept loaded for the rest of the process, as a linked library would be.
    const char* const names[] = {"libmpg123.so.0", "libsyn123.so.0", "libfftw3f.so.3"};
    void* handles[3] = {};
    for (int i = 0; i < 3; ++i) {
        handles[i] = dlopen(names[i], RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            const char* why = dlerror();
            loaded.error = std::string("Cannot load ") + (why ? why : names[i]);
            return loaded;
        }
    }
    CodecLibrary& f = loaded.functions;
#define XA_CODEC_RESOLVE(function) resolve(handles, XA_SYMBOL(function), f.function, loaded.error);
    XA_CODEC_FUNCTIONS(XA_CODEC_RESOLVE)
#undef XA_CODEC_RESOLVE
    loaded.ok = loaded.error.empty();
    return loaded;
}

} // namespace

const CodecLibrary* codecLibrary(std::string* why) {
    static const Loaded loaded = load(); // thread-safe one-time initialisation
    if (!loaded.ok && why)
        *why = loaded.error;
    return loaded.ok ? &loaded.functions : nullptr;
}

} // namespace xaudio
