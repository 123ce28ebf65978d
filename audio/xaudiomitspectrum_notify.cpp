// Txaudiomitspectrum: turning a converted notification into its typed event.
#include "platform/filenametext.h"
#include "xaudiomitspectrum.h"

#include <QFile>

namespace {

// Texts in notifications are the library's; copy them before the event fires.
// Names of files and streams keep their bytes (platform/filenametext.h).
QString text(const char* chars) {
    // A null pointer becomes a null QString, so a handler gets a string even when the message
    // carries no text. Otherwise the bytes are converted into a QString that owns its characters
    // and stays valid after the library reuses its buffer.
    return chars ? QString::fromStdU16String(vardeck::platform::fileNameToUtf16(chars)) : QString();
}

// Calls the event only when a handler is set, so unset events cost no check in dispatch. The
// arguments are evaluated before that test, so a text is converted and copied even when nobody
// listens.
template <typename Event, typename... Args> void fire(const Event& event, Args&&... args) {
    if (event)
        event(std::forward<Args>(args)...);
}

} // namespace

// Picks the event by msg.code and reads only the member of msg.data that belongs to that code.
// Every event gets this player as its first argument, so one handler can serve several players and
// call back into the sender. Handlers run inside this call, and dispatch returns only when they
// have finished.
void Txaudiomitspectrum::dispatch(const XA_Message& msg) {
    const auto& d = msg.data;
    switch (msg.code) {
    case XA_MSG_NOTIFY_READY:
        fire(OnNotifyReady, this);
        break;
    case XA_MSG_NOTIFY_ACK:
        fire(OnNotifyAck, this, d.ack.command);
        break;
    // The code passed on here is the one inside the refusal, not msg.code, which has already
    // chosen this case.
    case XA_MSG_NOTIFY_NACK:
        fire(OnNotifyNack, this, d.nack.command, d.nack.code);
        break;
    case XA_MSG_NOTIFY_PONG:
        fire(OnNotifyPong, this, d.tag);
        break;
    case XA_MSG_NOTIFY_EXITED:
        fire(OnNotifyExited, this);
        break;
    case XA_MSG_NOTIFY_PLAYER_STATE:
        // Nothing is heard unless it plays: the spectrum of the last block
        // must not stand in for it (a paused display lets its peaks fall).
        if (d.state != XA_PLAYER_STATE_PLAYING)
            clearSpectrum();
        // Fired after the clearing, so a handler that draws at once gets zeros unless a new block
        // has come in since. clearSpectrum has released the spectrum mutex by then, so the handler
        // may call loadfft or getspectrum, which lock it again.
        fire(OnNotifyPlayerState, this, int(d.state));
        break;
    case XA_MSG_NOTIFY_PLAYER_MODE:
        fire(OnNotifyPlayerMode, this, int(d.mode));
        break;
    case XA_MSG_NOTIFY_PLAYER_ENVIRONMENT_INTEGER:
        fire(OnNotifyPlayerEnvironmentInteger, this, text(d.environment_integer.name),
             int(d.environment_integer.value));
        break;
    case XA_MSG_NOTIFY_PLAYER_ENVIRONMENT_STRING:
        fire(OnNotifyPlayerEnvironmentString, this, text(d.environment_string.name),
             text(d.environment_string.value));
        break;
    case XA_MSG_NOTIFY_INPUT_STATE:
        fire(OnNotifyInputState, this, int(d.state));
        break;
    case XA_MSG_NOTIFY_INPUT_NAME:
        fire(OnNotifyInputName, this, text(d.name));
        break;
    case XA_MSG_NOTIFY_INPUT_CAPS:
        fire(OnNotifyInputCaps, this, quint32(d.caps));
        break;
    case XA_MSG_NOTIFY_INPUT_POSITION:
        fire(OnNotifyInputPosition, this, quint32(d.position.offset), quint32(d.position.range));
        break;
    // The range goes out as a signed int here but as quint32 in the position event, so a handler
    // that compares the two must convert one of them.
    case XA_MSG_NOTIFY_INPUT_POSITION_RANGE:
        fire(OnNotifyInputPositionRange, this, int(d.range));
        break;
    case XA_MSG_NOTIFY_INPUT_TIMECODE:
        fire(OnNotifyInputTimecode, this, d.timecode.h, d.timecode.m, d.timecode.s, d.timecode.f);
        break;
    case XA_MSG_NOTIFY_INPUT_TIMECODE_GRANULARITY:
        fire(OnNotifyInputTimecodeGranularity, this, quint32(d.granularity));
        break;
    // The cast to signed 16 bits keeps a negative id negative: -1 arrives as -1.
    case XA_MSG_NOTIFY_INPUT_MODULE:
        fire(OnNotifyInputModule, this, qint16(d.module_id));
        break;
    // Input, output and codec modules share the module_info layout, and device_info likewise. Only
    // the message code tells the families apart, so each needs its own case and event.
    case XA_MSG_NOTIFY_INPUT_MODULE_INFO:
        fire(OnNotifyInputModuleInfo, this, d.module_info.id, d.module_info.nb_devices,
             text(d.module_info.name), text(d.module_info.description));
        break;
    case XA_MSG_NOTIFY_INPUT_DEVICE_INFO:
        fire(OnNotifyInputDeviceInfo, this, d.device_info.module_id, d.device_info.index,
             d.device_info.flags, text(d.device_info.name), text(d.device_info.description));
        break;
    case XA_MSG_NOTIFY_INPUT_FILTER_INFO:
        fire(OnNotifyInputFilterInfo, this, d.filter_info.id, text(d.filter_info.name));
        break;
    // Player, input and output states all travel in d.state. Only the player state clears the
    // spectrum; an output state is just passed on.
    case XA_MSG_NOTIFY_OUTPUT_STATE:
        fire(OnNotifyOutputState, this, int(d.state));
        break;
    case XA_MSG_NOTIFY_OUTPUT_NAME:
        fire(OnNotifyOutputName, this, text(d.name));
        break;
    case XA_MSG_NOTIFY_OUTPUT_CAPS:
        fire(OnNotifyOutputCaps, this, quint32(d.caps));
        break;
    // 96-99: no event of their own.
    case XA_MSG_NOTIFY_OUTPUT_VOLUME:
        fire(OnNotifyOutputVolume, this, d.volume.master_level, d.volume.pcm_level,
             d.volume.balance);
        break;
    // The balance, PCM and master level messages use the same volume record as the full volume
    // message, but each passes on only the field its code names.
    case XA_MSG_NOTIFY_OUTPUT_BALANCE:
        fire(OnNotifyOutputBalance, this, d.volume.balance);
        break;
    case XA_MSG_NOTIFY_OUTPUT_PCM_LEVEL:
        fire(OnNotifyOutputPcmLevel, this, d.volume.pcm_level);
        break;
    case XA_MSG_NOTIFY_OUTPUT_MASTER_LEVEL:
        fire(OnNotifyOutputMasterLevel, this, d.volume.master_level);
        break;
    case XA_MSG_NOTIFY_OUTPUT_CHANNELS:
        fire(OnNotifyOutputChannels, this, d.channels);
        break;
    case XA_MSG_NOTIFY_OUTPUT_PORTS:
        fire(OnNotifyOutputPorts, this, quint32(d.ports));
        break;
    case XA_MSG_NOTIFY_OUTPUT_MODULE:
        fire(OnNotifyOutputModule, this, qint16(d.module_id));
        break;
    case XA_MSG_NOTIFY_OUTPUT_MODULE_INFO:
        fire(OnNotifyOutputModuleInfo, this, d.module_info.id, d.module_info.nb_devices,
             text(d.module_info.name), text(d.module_info.description));
        break;
    case XA_MSG_NOTIFY_OUTPUT_DEVICE_INFO:
        fire(OnNotifyOutputDeviceInfo, this, d.device_info.module_id, d.device_info.index,
             d.device_info.flags, text(d.device_info.name), text(d.device_info.description));
        break;
    case XA_MSG_NOTIFY_OUTPUT_FILTER_INFO:
        fire(OnNotifyOutputFilterInfo, this, d.filter_info.id, text(d.filter_info.name));
        break;
    case XA_MSG_NOTIFY_STREAM_MIME_TYPE:
        fire(OnNotifyStreamMimeType, this, text(d.mime_type));
        break;
    case XA_MSG_NOTIFY_STREAM_DURATION:
        fire(OnNotifyStreamDuration, this, quint32(d.duration));
        break;
    // The bit rate is narrowed to signed 16 bits, so values up to 32767 pass unchanged, 320 for
    // example. The frequency keeps 32 bits because 44100 would not fit in a qint16.
    case XA_MSG_NOTIFY_STREAM_PARAMETERS:
        fire(OnNotifyStreamParameters, this, quint32(d.stream_parameters.frequency),
             qint16(d.stream_parameters.bitrate), d.stream_parameters.nb_channels);
        break;
    // Unlike the texts, the property array is not copied: the handler gets the message's own
    // pointer and the count that bounds it. It must copy whatever it wants to keep after the
    // event.
    case XA_MSG_NOTIFY_STREAM_PROPERTIES:
        fire(OnNotifyStreamProperties, this, quint32(d.properties.nb_properties),
             static_cast<const XA_Property*>(d.properties.properties));
        break;
    case XA_MSG_NOTIFY_CODEC_QUALITY:
        fire(OnNotifyCodecQuality, this, d.quality);
        break;
    // This too is a bare pointer into the library's data, handed on as it is, null included.
    case XA_MSG_NOTIFY_CODEC_EQUALIZER:
        fire(OnNotifyCodecEqualizer, this, static_cast<const XA_EqualizerInfo*>(d.equalizer));
        break;
    case XA_MSG_NOTIFY_CODEC_MODULE:
        fire(OnNotifyCodecModule, this, qint16(d.module_id));
        break;
    case XA_MSG_NOTIFY_CODEC_MODULE_INFO:
        fire(OnNotifyCodecModuleInfo, this, d.module_info.id, d.module_info.nb_devices,
             text(d.module_info.name), text(d.module_info.description));
        break;
    case XA_MSG_NOTIFY_CODEC_DEVICE_INFO:
        fire(OnNotifyCodecDeviceInfo, this, d.device_info.module_id, d.device_info.index,
             d.device_info.flags, text(d.device_info.name), text(d.device_info.description));
        break;
    case XA_MSG_NOTIFY_NOTIFICATION_MASK:
        fire(OnNotifyNotificationMask, this, quint32(d.mask));
        break;
    case XA_MSG_NOTIFY_DEBUG_LEVEL:
        fire(OnNotifyDebugLevel, this, d.debug_level);
        break;
    // Source and code keep their type and only the value is narrowed to 16 bits; in the error
    // event below it is the code that is narrowed.
    case XA_MSG_NOTIFY_PROGRESS:
        fire(OnNotifyProgress, this, d.progress.source, d.progress.code, qint16(d.progress.value),
             text(d.progress.message));
        break;
    case XA_MSG_NOTIFY_DEBUG:
        fire(OnNotifyDebug, this, d.debug.source, d.debug.level, text(d.debug.message));
        break;
    case XA_MSG_NOTIFY_ERROR:
        fire(OnNotifyError, this, d.error.source, qint16(d.error.code), text(d.error.message));
        break;
    // Nothing in msg.data has been read at this point, since d is only a reference, so an unknown
    // code passes through without effect here.
    default: // codes outside 73-123 and 96-99 fire only OnNotifyMessage
        break;
    }
}
