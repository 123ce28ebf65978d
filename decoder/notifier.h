// Posts a player's notifications to its target and turns them back into
// XA_Message records on the receiving thread.
#pragma once

#include "xaudio.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace xaudio {

// One posted notification with the storage its pointers refer to. The texts,
// the equalizer copy and the property array live here, so a converted
// XA_Message stays valid as long as the record does.
struct Notification {
    XA_Message message{};
    std::deque<std::string> texts; // deque: growing it never moves earlier texts
    std::unique_ptr<XA_EqualizerInfo> equalizer;
    std::vector<XA_Property> properties;

    explicit Notification(int code) { message.code = code; }
    // Keeps a copy of `text` and returns a pointer that lives with the record.
    const char* keep(const std::string& text) { return texts.emplace_back(text).c_str(); }
};

class Notifier {
public:
    // `owner` identifies the player in wparam; `target` may be null (then
    // nothing is posted).
    Notifier(const void* owner, const XA_NotificationTarget* target);

    // Posts `n` unless the mask filters it out. Thread-safe.
    void post(std::unique_ptr<Notification> n);

    // Convenience posters for the common shapes.
    void postSimple(int code);
    void postState(int code, uint8_t state);
    void postText(int code, const std::string& text);
    void postError(uint8_t source, int errorCode, const std::string& text);

    void setMask(uint32_t mask);
    uint32_t mask() const;

    // Moves the record posted as (message, wparam, lparam) into the "current"
    // slot and copies its message to *out. Returns false when the message was
    // not posted by this notifier or was already converted.
    bool convert(XA_Message* out, uint32_t message, uintptr_t wparam, intptr_t lparam);

    // Records posted and not yet converted (bounded: the oldest are dropped).
    size_t pendingCount() const;

    // At most this many unconverted records are kept, so a receiver that
    // never converts cannot make the player grow without bound.
    static constexpr size_t kMaxPending = 8192;

private:
    bool passesMask(int code) const;

    const void* m_owner;
    const XA_NotificationTarget* m_target;
    mutable std::mutex m_mutex;
    std::map<intptr_t, std::unique_ptr<Notification>> m_pending;
    std::unique_ptr<Notification> m_current;
    intptr_t m_nextId = 1;
    uint32_t m_mask = XA_NOTIFY_MASK_DEFAULT;
};

} // namespace xaudio
