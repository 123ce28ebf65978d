// Hooks that the windows install into the core: the message pump run during
// long file operations, and the standard open-error handler.
#include "media/mpegaudio.h"

namespace vardeck::media {

namespace {
std::function<void()>& pumpFunction() {
    static std::function<void()> pump;
    return pump;
}
OpenErrorHandler& standardHandler() {
    static OpenErrorHandler handler = [](TMPEGAudioRecord&) { return int(AnswerIgnore); };
    return handler;
}
} // namespace

void setMessagePump(std::function<void()> pump) {
    pumpFunction() = std::move(pump);
}

void runMessagePump() {
    if (const auto& pump = pumpFunction())
        pump();
}

void setStandardOpenErrorHandler(OpenErrorHandler handler) {
    standardHandler() =
        handler ? std::move(handler) : [](TMPEGAudioRecord&) { return int(AnswerIgnore); };
}

const OpenErrorHandler& standardOpenErrorHandler() {
    return standardHandler();
}

} // namespace vardeck::media
