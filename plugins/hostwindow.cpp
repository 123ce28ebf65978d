// The host window that plug-ins talk to.
#include "plugins/hostwindow.h"

#include <utility>

namespace vardeck::plugins {

namespace {
constexpr intptr_t HostVersion = 0x5010;
}

HostWindow::HostWindow(HostQueries queries, unsigned long nativeId)
    : m_queries(std::move(queries)) {
    m_window.native_id = nativeId;
    m_window.send_message = &HostWindow::dispatch;
    // The window points back to this object, which is why HostWindow cannot be copied: a copy's
    // window would still lead to the original.
    m_window.host = this;
}

// A static function, since the C struct holds a plain function pointer without an object; `host`
// supplies the object.
intptr_t HostWindow::dispatch(vardeck_window* window, unsigned int message, intptr_t wparam,
                              intptr_t lparam) {
    if (!window || !window->host)
        return 0;
    return static_cast<HostWindow*>(window->host)->sendMessage(message, wparam, lparam);
}

const char* HostWindow::text(const std::function<std::string(int)>& query, intptr_t index,
                             std::string& buffer) {
    if (!query)
        return nullptr;
    // Stored in the caller's member buffer so that the returned pointer outlives this call. An
    // unset query or an empty answer gives null, which the plug-in receives as 0.
    buffer = query(int(index));
    return buffer.empty() ? nullptr : buffer.c_str();
}

intptr_t HostWindow::sendMessage(unsigned int message, intptr_t wparam, intptr_t lparam) {
    if (message != WM_WA_IPC)
        return 0;
    // An unset query answers 0, for the play state the same as stopped.
    const auto ask = [](const std::function<int()>& query) -> intptr_t {
        return query ? query() : 0;
    };
    // The request is in `lparam`; its argument, the list index, is in `wparam`.
    switch (lparam) {
    case IPC_GETVERSION:
        return HostVersion;
    case IPC_ISPLAYING:
        return ask(m_queries.playState);
    case IPC_GETLISTLENGTH:
        return ask(m_queries.listLength);
    case IPC_GETLISTPOS:
        return ask(m_queries.listPosition);
    case IPC_GETPLAYLISTFILE:
        return reinterpret_cast<intptr_t>(text(m_queries.file, wparam, m_fileText));
    case IPC_GETPLAYLISTTITLE:
        return reinterpret_cast<intptr_t>(text(m_queries.title, wparam, m_titleText));
    default:
        return 0;
    }
}

} // namespace vardeck::plugins
