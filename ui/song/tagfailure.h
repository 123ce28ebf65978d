// The reason shown beside a file whose tag could not be written or removed.
#pragma once

#include <QString>

#include <cstring>

namespace vardeck::media::ui {

// `result` of WriteTag or RemoveTag (non-zero): "file not found" for -1,
// else the system's text for the error code.
inline QString tagFailureReason(int result) {
    return result == -1 ? QStringLiteral("file not found")
                        : QString::fromLocal8Bit(std::strerror(result));
}

} // namespace vardeck::media::ui
