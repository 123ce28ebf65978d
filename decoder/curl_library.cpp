/*
 * Opens libcurl at run time, looks up each function the table needs and runs libcurl's global
 * initialisation. All of this happens inside the first curlLibrary() call; other threads calling
 * meanwhile wait for it. The result is kept either way, so after a failure later calls return null
 * with the same reason and do not try again.
 */
#include "curl_library.h"

#include <dlfcn.h>
#include <mutex>

namespace xaudio {

namespace {

struct Loaded {
    CurlLibrary functions{};
    std::string error;
    bool ok = false;
};

template <typename Function>
bool resolve(void* handle, const char* name, Function& target, std::string& error) {
    target = reinterpret_cast<Function>(dlsym(handle, name));
    // Only the first missing name is recorded; later failures leave the message as it is.
    if (!target && error.empty())
        error = std::string("libcurl lacks ") + name;
    return target != nullptr;
}

Loaded load() {
    Loaded loaded;
    // Kept loaded for the rest of the process: its global state must outlive
    // every transfer.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        loaded.error = std::string("Cannot load libcurl: ") + (why ? why : "libcurl.so.4");
        return loaded;
    }
    CurlLibrary& f = loaded.functions;
    std::string& e = loaded.error;
    bool ok = resolve(handle, "curl_global_init", f.global_init, e);
    // &= does not short-circuit, so every lookup runs, and one failure leaves `ok` false to the
    // end.
    ok &= resolve(handle, "curl_easy_init", f.easy_init, e);
    ok &= resolve(handle, "curl_easy_setopt", f.easy_setopt, e);
    ok &= resolve(handle, "curl_easy_pause", f.easy_pause, e);
    ok &= resolve(handle, "curl_easy_strerror", f.easy_strerror, e);
    ok &= resolve(handle, "curl_easy_cleanup", f.easy_cleanup, e);
    ok &= resolve(handle, "curl_multi_init", f.multi_init, e);
    ok &= resolve(handle, "curl_multi_add_handle", f.multi_add_handle, e);
    ok &= resolve(handle, "curl_multi_remove_handle", f.multi_remove_handle, e);
    ok &= resolve(handle, "curl_multi_perform", f.multi_perform, e);
    ok &= resolve(handle, "curl_multi_info_read", f.multi_info_read, e);
    ok &= resolve(handle, "curl_multi_poll", f.multi_poll, e);
    ok &= resolve(handle, "curl_multi_wakeup", f.multi_wakeup, e);
    ok &= resolve(handle, "curl_multi_cleanup", f.multi_cleanup, e);
    ok &= resolve(handle, "curl_slist_append", f.slist_append, e);
    ok &= resolve(handle, "curl_slist_free_all", f.slist_free_all, e);
    // `ok` is tested first because global_init may be null when a lookup failed. It must succeed
    // before the table is handed out, as the other functions depend on it.
    if (ok && f.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        e = "libcurl failed to initialise";
        ok = false;
    }
    loaded.ok = ok;
    return loaded;
}

} // namespace

const CurlLibrary* curlLibrary(std::string* why) {
    static const Loaded loaded = load(); // thread-safe one-time initialisation
    if (!loaded.ok && why)
        *why = loaded.error;
    return loaded.ok ? &loaded.functions : nullptr;
}

} // namespace xaudio
