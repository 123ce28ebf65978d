// Notification records: posting, bounded bookkeeping and conversion.
#include "notifier.h"

namespace xaudio {

// Both pointers are kept as given, so the target must stay alive as long as anything posts; the
// owner is never dereferenced, only compared as a number in convert().
Notifier::Notifier(const void* owner, const XA_NotificationTarget* target)
    : m_owner(owner), m_target(target) {}

// Reads m_mask without locking, so the caller must hold m_mutex. Codes without a mask bit of their
// own, such as XA_MSG_NOTIFY_ERROR, pass whatever the mask is.
bool Notifier::passesMask(int code) const {
    switch (code) {
    case XA_MSG_NOTIFY_ACK:
        return m_mask & XA_NOTIFY_MASK_ACK;
    case XA_MSG_NOTIFY_INPUT_POSITION:
        return m_mask & XA_NOTIFY_MASK_INPUT_POSITION;
    case XA_MSG_NOTIFY_INPUT_TIMECODE:
        return m_mask & XA_NOTIFY_MASK_INPUT_TIMECODE;
    case XA_MSG_NOTIFY_DEBUG:
        return m_mask & XA_NOTIFY_MASK_DEBUG;
    case XA_MSG_NOTIFY_PROGRESS:
        return m_mask & XA_NOTIFY_MASK_PROGRESS;
    default:
        return true;
    }
}

void Notifier::post(std::unique_ptr<Notification> n) {
    if (!m_target || !m_target->post)
        return;
    // Computed up front because n is moved into the map below and can't be read after that.
    const uint32_t message = XA_NOTIFY_MESSAGE_BASE + static_cast<uint32_t>(n->message.code);
    intptr_t id;
    {
        std::lock_guard lock(m_mutex);
        if (!passesMask(n->message.code))
            return;
        id = m_nextId++;
        m_pending.emplace(id, std::move(n));
        // Ids only grow and the map is sorted by id, so begin() is the oldest record: with 8192
        // pending, one more post drops the lowest id, whose later convert() returns false.
        while (m_pending.size() > kMaxPending)
            m_pending.erase(m_pending.begin());
    }
    // Outside the lock: the target may take its own locks.
    m_target->post(m_target->context, message, reinterpret_cast<uintptr_t>(m_owner), id);
}

void Notifier::postSimple(int code) {
    post(std::make_unique<Notification>(code));
}

void Notifier::postState(int code, uint8_t state) {
    auto n = std::make_unique<Notification>(code);
    n->message.data.state = state;
    post(std::move(n));
}

void Notifier::postText(int code, const std::string& text) {
    auto n = std::make_unique<Notification>(code);
    // The record keeps its own copy, so the pointer outlives the caller's string.
    n->message.data.name = n->keep(text);
    post(std::move(n));
}

void Notifier::postError(uint8_t source, int errorCode, const std::string& text) {
    auto n = std::make_unique<Notification>(XA_MSG_NOTIFY_ERROR);
    n->message.data.error.source = source;
    n->message.data.error.code = static_cast<int16_t>(errorCode);
    n->message.data.error.message = n->keep(text);
    post(std::move(n));
}

// Affects later posts only; records already pending can still be converted.
void Notifier::setMask(uint32_t mask) {
    std::lock_guard lock(m_mutex);
    m_mask = mask;
}

uint32_t Notifier::mask() const {
    std::lock_guard lock(m_mutex);
    return m_mask;
}

bool Notifier::convert(XA_Message* out, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (!out || wparam != reinterpret_cast<uintptr_t>(m_owner) || message < XA_NOTIFY_MESSAGE_BASE)
        return false;
    std::lock_guard lock(m_mutex);
    auto it = m_pending.find(lparam);
    // A known id with the wrong message number is refused and its record stays pending.
    if (it == m_pending.end() ||
        static_cast<uint32_t>(it->second->message.code) + XA_NOTIFY_MESSAGE_BASE != message)
        return false;
    // Frees the record converted before, so pointers in that earlier XA_Message end here; a failed
    // call leaves them valid.
    m_current = std::move(it->second);
    m_pending.erase(it);
    *out = m_current->message;
    return true;
}

size_t Notifier::pendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_pending.size();
}

} // namespace xaudio
