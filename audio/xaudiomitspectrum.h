// Txaudiomitspectrum: the one component through which the program drives the
// decoder library libxaudio.so (commands out, typed notification events in,
// and the spectrum tap).
#pragma once

#include "audio/startedplayer.h"
#include "audio/xaudioentrypoints.h"
#include "xaudio.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

// Raised when the decoder cannot be started; what() is the text shown to the
// user.
class EXaudioException : public std::runtime_error {
public:
    explicit EXaudioException(const std::string& message) : std::runtime_error(message) {}
};

class Txaudiomitspectrum;
class XaudioHiddenWindow;

// Event types. Every event but OnNotifyReady/OnNotifyExited (Sender only) and
// OnNotifyspectrum (no Sender) carries the component first. Texts are copies,
// valid after the handler returns.
using TXaudioNotifyEvent = std::function<void(Txaudiomitspectrum* Sender)>;
using TXaudioMessageEvent = std::function<void(Txaudiomitspectrum* Sender, XA_Message& Msg)>;
using TXaudioByteEvent = std::function<void(Txaudiomitspectrum* Sender, quint8 Value)>;
using TXaudioIntegerEvent = std::function<void(Txaudiomitspectrum* Sender, int Value)>;
using TXaudioCardinalEvent = std::function<void(Txaudiomitspectrum* Sender, quint32 Value)>;
using TXaudioModuleEvent = std::function<void(Txaudiomitspectrum* Sender, qint16 ID)>;
using TXaudioTextEvent = std::function<void(Txaudiomitspectrum* Sender, const QString& Text)>;
using TXaudioNackEvent =
    std::function<void(Txaudiomitspectrum* Sender, quint8 Command, qint16 Code)>;
using TXaudioEnvironmentIntegerEvent =
    std::function<void(Txaudiomitspectrum* Sender, const QString& Name, int Value)>;
using TXaudioEnvironmentStringEvent =
    std::function<void(Txaudiomitspectrum* Sender, const QString& Name, const QString& Value)>;
using TXaudioPositionEvent =
    std::function<void(Txaudiomitspectrum* Sender, quint32 Offset, quint32 Range)>;
using TXaudioTimecodeEvent = std::function<void(Txaudiomitspectrum* Sender, quint8 Hours,
                                                quint8 Minutes, quint8 Seconds, quint8 Fractions)>;
using TXaudioModuleInfoEvent =
    std::function<void(Txaudiomitspectrum* Sender, quint8 ID, quint8 NbDevices, const QString& Name,
                       const QString& Description)>;
using TXaudioDeviceInfoEvent =
    std::function<void(Txaudiomitspectrum* Sender, quint8 ModuleID, quint8 Index, quint8 Flags,
                       const QString& Name, const QString& Description)>;
using TXaudioFilterInfoEvent =
    std::function<void(Txaudiomitspectrum* Sender, quint8 ID, const QString& Name)>;
using TXaudioVolumeEvent = std::function<void(Txaudiomitspectrum* Sender, quint8 MasterLevel,
                                              quint8 PcmLevel, quint8 Balance)>;
using TXaudioStreamParametersEvent = std::function<void(
    Txaudiomitspectrum* Sender, quint32 Frequency, qint16 Bitrate, quint8 NbChannels)>;
using TXaudioStreamPropertiesEvent = std::function<void(
    Txaudiomitspectrum* Sender, quint32 NbProperties, const XA_Property* Properties)>;
// Equalizer is the record the library reported; null when its equalizer is off.
using TXaudioEqualizerEvent =
    std::function<void(Txaudiomitspectrum* Sender, const XA_EqualizerInfo* Equalizer)>;
using TXaudioProgressEvent = std::function<void(Txaudiomitspectrum* Sender, quint8 Source,
                                                quint8 Code, qint16 Value, const QString& Msg)>;
using TXaudioDebugEvent = std::function<void(Txaudiomitspectrum* Sender, quint8 Source,
                                             quint8 Level, const QString& Msg)>;
using TXaudioErrorEvent =
    std::function<void(Txaudiomitspectrum* Sender, quint8 Source, qint16 Code, const QString& Msg)>;
// leftspec/rightspec: `bands` values, lowest band first.
using TXaudioSpectrumEvent =
    std::function<void(const quint8* leftspec, const quint8* rightspec, int bands)>;

// The decoder player component, owned by the main window as `XaudioPlayer`.
//
// Nothing is loaded at construction. The first command runs Init(), which
// loads the library, checks its interface version and starts one player;
// start-up failures raise EXaudioException and are tried again by the next
// command. Notifications posted by the library's threads are delivered
// through the Qt event loop of the thread that created the component, so
// every event fires on that (user-interface) thread.
class Txaudiomitspectrum : public QObject {
    Q_OBJECT
    Q_PROPERTY(quint32 Priority READ Priority WRITE setPriority)
    Q_PROPERTY(QString XaudioPath READ XaudioPath WRITE setXaudioPath)

public:
    // The library's file name, looked up in the program folder and then
    // beside the executable.
    static constexpr const char* DefaultXaudioPath = XaudioLibraryName;

    // Creates the hidden notification receiver. Throws EXaudioException
    // "Cannot Create Hidden Window" when no Qt application object exists
    // (nothing could deliver the notifications).
    explicit Txaudiomitspectrum(QObject* owner = nullptr);
    // Deletes the player (its threads stop), unloads the library and clears
    // every entry point, the program-wide spectrum ones included.
    ~Txaudiomitspectrum() override;

    Txaudiomitspectrum(const Txaudiomitspectrum&) = delete;
    Txaudiomitspectrum& operator=(const Txaudiomitspectrum&) = delete;

    // Loads the library and starts the player unless one runs. True when a
    // player runs; throws EXaudioException with the user-facing text on each
    // failing step (see the .cpp).
    bool Init();

    // Takes over a player started before the component (the program's head
    // start): loads the library it runs in, checks its version and drives
    // that player from now on, as if Init() had started it. Its
    // notifications are held until releaseStartedNotifications(). False
    // when a player runs already or the library does not start; `started`
    // is then dropped (its player deleted).
    bool adoptPlayer(std::unique_ptr<TStartedPlayer> started);
    // The adopted player's notifications held so far are delivered, in
    // order, and later ones as they come. Does nothing without one.
    void releaseStartedNotifications();

    // ---- properties --------------------------------------------------

    // The decoder thread priority: the player's when one runs, else the
    // stored one (initially 3, which leaves the library's default).
    quint32 Priority() const;
    // Sent to the running player (the stored value then stays as it was);
    // without a player it is stored and sent once after the player starts,
    // unless it is 3.
    void setPriority(quint32 value);

    // File name or path of the library. A bare file name is looked up in the
    // program folder first, then beside the executable; the system's library
    // search path is never used. Takes effect at the next library load.
    QString XaudioPath() const { return m_xaudioPath; }
    void setXaudioPath(const QString& path) { m_xaudioPath = path; }

    // The path actually handed to the loader for XaudioPath().
    QString resolvedXaudioPath() const;

    // xaudio_get_version(which) when a player runs, else 0 (starts nothing).
    // which: 2 interface, 3 library; major in bits 16-23, minor 8-15, patch 0-7.
    quint32 GetVersion(quint8 Which);
    // The library's text for an error code, after Init(); empty when Init()
    // yields false.
    QString ErrorString(int Code);

    // ---- command operations ------------------------------------------
    // Each runs Init() (which may throw), sends one command and returns the
    // library's result unchanged (0 = accepted); XA_FAILURE when Init()
    // yields false.

    int Synchronize();
    int Ping(int Tag);
    int Play();
    int Pause();
    int Stop();
    int InputSeek(int Offset, int Range);
    int InputOpen(const QString& Name);
    int InputClose();
    int InputSendMessage(quint16 Type, void* Data, int Size);
    int InputAddFilter(const QString& Name, int Where);
    int InputRemoveFilter(const QString& Name, int Where);
    int InputFilterList();
    int InputModuleRegister(const QString& Name);
    int InputModuleQuery(int Module);
    int InputModulesList();
    int OutputOpen(const QString& Name);
    int OutputClose();
    int OutputSendMessage(quint16 Type, void* Data, int Size);
    int OutputMute();
    int OutputUnmute();
    int OutputReset();
    int OutputDrain();
    int OutputAddFilter(const QString& Name, int Where);
    int OutputRemoveFilter(const QString& Name, int Where);
    int OutputFilterList();
    int OutputModuleRegister(const QString& Name);
    int OutputModuleQuery(int Module);
    int OutputModulesList();
    int CodecSendMessage(quint16 Type, void* Data, int Size);
    int CodecModuleRegister(const QString& Name);
    int CodecModuleQuery(int Module);
    int CodecModulesList();
    int SetPlayerMode(int Mode);
    int GetPlayerMode();
    int SetPlayerEnvironmentInteger(const QString& Name, int Value);
    int GetPlayerEnvironmentInteger(const QString& Name);
    int SetPlayerEnvironmentString(const QString& Name, const QString& Value);
    int GetPlayerEnvironmentString(const QString& Name);
    int UnsetPlayerEnvironment(const QString& Name);
    int SetInputName(const QString& Name);
    int GetInputName();
    int SetInputModule(int Module);
    int GetInputModule();
    int SetInputPositionRange(int Range);
    int GetInputPositionRange();
    int SetInputTimecodeGranularity(int Granularity);
    int GetInputTimecodeGranularity();
    int SetOutputName(const QString& Name);
    int GetOutputName();
    int SetOutputModule(int Module);
    int GetOutputModule();
    // Balance, PcmLevel, MasterLevel 0-100; -1 leaves a value unchanged.
    int SetOutputVolume(int Balance, int PcmLevel, int MasterLevel);
    int GetOutputVolume();
    int SetOutputChannels(int Channels);
    int GetOutputChannels();
    int SetOutputPorts(int Ports);
    int GetOutputPorts();
    int SetCodecQuality(quint8 Quality);
    int GetCodecQuality();
    // The record is copied by the library during the call; null switches the
    // equalizer off.
    int SetCodecEqualizer(const XA_EqualizerInfo* Equalizer);
    int GetCodecEqualizer();
    int SetNotificationMask(int Mask);
    int GetNotificationMask();
    int SetDebugLevel(int Level);
    int GetDebugLevel();

    // ---- spectrum tap (xaudiomitspectrum_fft.cpp) ----------------------

    // Registers the sample tap with the running player and creates the
    // analysers (the right one too when Stereo = 1). Does not run Init():
    // false without a running player. Analysers of an earlier call are kept
    // and reused. False when an analyser cannot be created.
    bool loadfft(quint8 Stereo);
    // Releases the left analyser, and the right one when Stereo = 1; true
    // when the last release made returned 1.
    bool unloadfft(quint8 Stereo);
    // Fires OnNotifyspectrum with copies of the two latest 64-band spectra:
    // zeros once the player reported that it paused, stopped or ended.
    void getspectrum();
    // Copies the newest 576 frames of the sound the tap delivered (left and
    // right; a one-channel sound in both), oldest first, into `left` and
    // `right` (576 values each) and returns how many of them are real:
    // fewer, the rest zero, at the start of a song, and 0 once the player
    // paused, stopped or ended.
    int getwaveform(qint16* left, qint16* right);

    // ---- events, in published order -------------------------------------

    TXaudioMessageEvent OnNotifyMessage;
    TXaudioNotifyEvent OnNotifyReady;
    TXaudioByteEvent OnNotifyAck;
    TXaudioNackEvent OnNotifyNack;
    TXaudioCardinalEvent OnNotifyPong;
    TXaudioNotifyEvent OnNotifyExited;
    TXaudioIntegerEvent OnNotifyPlayerState;
    TXaudioIntegerEvent OnNotifyPlayerMode;
    TXaudioEnvironmentIntegerEvent OnNotifyPlayerEnvironmentInteger;
    TXaudioEnvironmentStringEvent OnNotifyPlayerEnvironmentString;
    TXaudioIntegerEvent OnNotifyInputState;
    TXaudioTextEvent OnNotifyInputName;
    TXaudioCardinalEvent OnNotifyInputCaps;
    TXaudioPositionEvent OnNotifyInputPosition;
    TXaudioIntegerEvent OnNotifyInputPositionRange;
    TXaudioTimecodeEvent OnNotifyInputTimecode;
    TXaudioCardinalEvent OnNotifyInputTimecodeGranularity;
    TXaudioModuleEvent OnNotifyInputModule;
    TXaudioModuleInfoEvent OnNotifyInputModuleInfo;
    TXaudioDeviceInfoEvent OnNotifyInputDeviceInfo;
    TXaudioFilterInfoEvent OnNotifyInputFilterInfo;
    TXaudioIntegerEvent OnNotifyOutputState;
    TXaudioTextEvent OnNotifyOutputName;
    TXaudioCardinalEvent OnNotifyOutputCaps;
    TXaudioVolumeEvent OnNotifyOutputVolume;
    TXaudioByteEvent OnNotifyOutputBalance;
    TXaudioByteEvent OnNotifyOutputPcmLevel;
    TXaudioByteEvent OnNotifyOutputMasterLevel;
    TXaudioByteEvent OnNotifyOutputChannels;
    TXaudioCardinalEvent OnNotifyOutputPorts;
    TXaudioModuleEvent OnNotifyOutputModule;
    TXaudioModuleInfoEvent OnNotifyOutputModuleInfo;
    TXaudioDeviceInfoEvent OnNotifyOutputDeviceInfo;
    TXaudioFilterInfoEvent OnNotifyOutputFilterInfo;
    TXaudioTextEvent OnNotifyStreamMimeType;
    TXaudioCardinalEvent OnNotifyStreamDuration;
    TXaudioStreamParametersEvent OnNotifyStreamParameters;
    TXaudioStreamPropertiesEvent OnNotifyStreamProperties;
    TXaudioModuleEvent OnNotifyCodecModule;
    TXaudioModuleInfoEvent OnNotifyCodecModuleInfo;
    TXaudioDeviceInfoEvent OnNotifyCodecDeviceInfo;
    TXaudioByteEvent OnNotifyCodecQuality;
    TXaudioEqualizerEvent OnNotifyCodecEqualizer;
    TXaudioCardinalEvent OnNotifyNotificationMask;
    TXaudioByteEvent OnNotifyDebugLevel;
    TXaudioProgressEvent OnNotifyProgress;
    TXaudioDebugEvent OnNotifyDebug;
    TXaudioErrorEvent OnNotifyError;
    TXaudioSpectrumEvent OnNotifyspectrum;

private:
    friend class XaudioHiddenWindow;

    // Zeroes the latest spectra (a player that stopped or paused is silent).
    void clearSpectrum();

    void loadLibrary();
    void unloadLibrary();
    // Throws "Xaudio DLL API Mismatch ..." unless the loaded library speaks
    // the interface of xaudio.h (XA_API_VERSION_MAJOR and _MINOR).
    void checkVersion() const;
    // The hidden window's procedure: one posted notification.
    void WndProc(uint32_t message, uintptr_t wparam, intptr_t lparam);
    void dispatch(const XA_Message& msg);

    // Runs Init() and sends through the entry point; XA_FAILURE when Init()
    // yields false.
    template <typename Send, typename... Args>
    int send(Send XaudioEntryPoints::*entry, int code, Args... args);

    XA_Player* m_player = nullptr;
    quint32 m_storedPriority = 3;
    std::unique_ptr<XaudioHiddenWindow> m_hiddenWindow;
    XaudioLibraryHandle m_library;
    QString m_xaudioPath = QString::fromLatin1(DefaultXaudioPath);
    std::unique_ptr<XaudioEntryPoints> m_entry;
    // The adopted head start: posts the player's notifications on, so it
    // lives until the player is deleted.
    std::unique_ptr<TStartedPlayer> m_startedPlayer;
};
