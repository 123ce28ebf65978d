// libcurl, loaded when the first internet stream opens. With it come TLS and
// a dozen further libraries (some 5 MB resident) that a player of local
// files never needs, so the decoder library does not link it.
#pragma once

#include <curl/curl.h>
#include <string>

namespace xaudio {

// The libcurl entry points the network reader calls. Each member has the
// type of the function of the same name in <curl/curl.h>.
struct CurlLibrary {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_pause) easy_pause;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_wakeup) multi_wakeup;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
};

// Loads libcurl once (thread-safe) and initialises it. Null when it cannot
// be loaded or lacks an entry point; `why` then says what failed.
const CurlLibrary* curlLibrary(std::string* why = nullptr);

} // namespace xaudio
