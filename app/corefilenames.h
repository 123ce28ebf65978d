// The lossless file-name conversions and extension tests of the layer
// (app/filenames.h), under the names the windows use.
#pragma once

#include "app/filenames.h"

namespace vardeck::core {
using app::fileNameBytes;
using app::fileNameText;
using app::isMpegFileName;
using app::isPlaylistFileName;
using app::isRegularFile;
using app::localFileOf;
} // namespace vardeck::core
