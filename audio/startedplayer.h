// A decoder player started before the component that drives it: the program
// entry starts the command-line song with it while the user interface loads,
// and the component adopts it (Txaudiomitspectrum::adoptPlayer). Free of the
// toolkit.
#pragma once

#include "config/decodersettings.h"
#include "xaudio.h"

#include <string>

// The decoder library's file name, looked up in the program folder and then
// beside the executable (platform::shippedPath).
inline constexpr const char* XaudioLibraryName = "libxaudio.so";
// The interface version (xaudio_get_version(XA_API_ID_SYNC)) this program
// drives.
inline constexpr unsigned XaudioApiMajor = XA_API_VERSION_MAJOR;
inline constexpr unsigned XaudioApiMinor = XA_API_VERSION_MINOR;

class TStartedPlayer {
public:
    // Deletes the player unless adopt() handed it over, then drops this
    // object's hold on the library.
    virtual ~TStartedPlayer() = default;

    // The library the player runs in (the path handed to the loader).
    virtual const std::string& libraryPath() const = 0;
    // The song opened and started, as the command line named it.
    virtual const std::string& song() const = 0;
    // The decoder settings sent before the song was opened, and the output
    // name that replaced the settings' device (empty when none did).
    virtual const TDecoderSettings& settings() const = 0;
    virtual const std::string& outputOverride() const = 0;

    // False once the library refused a command or reported an error: the
    // song may not play, and the caller should start over without it.
    virtual bool healthy() const = 0;

    // Hands the player over (the caller deletes it from now on). Its
    // notifications stay held until attach().
    virtual XA_Player* adopt() = 0;
    // Delivers the notifications held so far to `target`, in the order they
    // were posted, and every later one as it comes. `target` must outlive
    // the player.
    virtual void attach(const XA_NotificationTarget& target) = 0;
};
