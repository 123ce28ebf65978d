// HostWindow: the `struct vardeck_window` that plug-ins get as hwndParent:
// the main window's native id and the answers to their IPC requests.
#pragma once

#include "vardeck/winamp_plugin.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vardeck::plugins {

// What the player tells plug-ins; each answers on the user-interface thread.
struct HostQueries {
    std::function<int()> playState; // 1 playing, 3 paused, 0 stopped
    std::function<int()> listLength;
    std::function<int()> listPosition;
    std::function<std::string(int index)> file;  // the name's bytes; empty when no such entry
    std::function<std::string(int index)> title; // UTF-8; empty when no such entry
};

class HostWindow {
public:
    explicit HostWindow(HostQueries queries, unsigned long nativeId = 0);
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // The address plug-ins receive as hwndParent.
    vardeck_window* window() { return &m_window; }
    void setNativeId(unsigned long id) { m_window.native_id = id; }

    // send_message: WM_WA_IPC with the IPC_* request in `lparam`.
    intptr_t sendMessage(unsigned int message, intptr_t wparam, intptr_t lparam);

private:
    static intptr_t dispatch(vardeck_window* window, unsigned int message, intptr_t wparam,
                             intptr_t lparam);
    const char* text(const std::function<std::string(int)>& query, intptr_t index,
                     std::string& buffer);

    vardeck_window m_window{};
    HostQueries m_queries;
    // The last text handed out of each kind, valid until the next of its kind.
    std::string m_fileText;
    std::string m_titleText;
};

} // namespace vardeck::plugins
