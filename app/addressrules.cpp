#include "app/addressrules.h"

#include "config/vardecksettings.h"

bool isAddressAllowed(const QString& address, const TVardeckSettings& settings) {
    if (settings.AllowAllProtocols)
        return true;
    const struct {
        const char* prefix;
        bool allowed;
    } protocols[] = {
        {"HTTP://", settings.HTTPProtocol},
        {"FTP:", settings.FTPProtocol},
        {"UPD:", settings.UPDProtocol},
        {"ICY:", settings.ICYProtocol},
    };
    for (const auto& protocol : protocols)
        if (!protocol.allowed &&
            address.startsWith(QLatin1String(protocol.prefix), Qt::CaseInsensitive))
            return false;
    return true;
}
