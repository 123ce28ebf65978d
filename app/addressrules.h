// The rule for internet addresses the user may open: the protocol switches
// of the options window's "Internet" settings.
#pragma once

#include <QString>

struct TVardeckSettings;

// True when `address` may be opened under the protocol switches of
// `settings`: everything with AllowAllProtocols; otherwise an address that
// starts (ignoring case) with "HTTP://", "FTP:", "UPD:" or "ICY:" needs the
// matching switch, and any other text (a local path too) is allowed.
bool isAddressAllowed(const QString& address, const TVardeckSettings& settings);
