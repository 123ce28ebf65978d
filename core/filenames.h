// The lossless file-name conversions of the layer (app/filenames.h), under
// the names the windows use.
#pragma once

#include "app/filenames.h"

namespace vardeck::core {
using app::fileNameBytes;
using app::fileNameText;
using app::isRegularFile;
using app::localFileOf;
} // namespace vardeck::core
