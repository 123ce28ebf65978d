/*
 * xaudio.h - the message-driven MPEG audio player library (libxaudio.so).
 *
 * Call sequence:
 *
 *   1. xaudio_get_version(XA_API_ID_SYNC)  -> interface version: major and
 *                                             minor must be those of
 *                                             XA_API_VERSION
 *   2. player_new(&player, &target)        -> 0 = a player runs with its own
 *                                             threads; notifications are posted
 *                                             to `target` from those threads
 *   3. control_message_send_*(player, XA_MSG_COMMAND_..., args)
 *                                          -> 0 = command queued; the player
 *                                             answers with notifications
 *   4. on the receiving (user-interface) thread, for every posted message:
 *      control_win32_params_to_message(player, &msg, message, wparam, lparam)
 *                                          -> 0 = `msg` holds a notification;
 *                                             its texts stay valid until the
 *                                             next conversion on that player
 *                                             or player_delete()
 *   5. player_delete(player)               -> threads stopped, every pending
 *                                             notification released
 *
 * The sample tap (command XA_MSG_COMMAND_FEEDBACK_MODULE_REGISTER with the
 * text "function@%X" naming a registration function) and the FFT analysers
 * (fft_analyzer_*) give decoded samples and 64-band spectra to a display.
 *
 * Handles are pointers. Every function uses the C calling convention.
 *
 * Inputs (XA_MSG_COMMAND_INPUT_OPEN): a local file path (or file://), or an
 * http://, https://, ftp:// or icy:// address, read while it plays. Input
 * state 0 is posted once the first frame is known (for a stream: after it
 * arrived); any other scheme fails at once. ICY stream titles arrive as
 * XA_MSG_NOTIFY_STREAM_PROPERTIES with a text property "StreamTitle" (and
 * the station as "icy-name"), in UTF-8 (stations that send Windows-1252 are
 * converted). A stream gives up after 10 s without a connection or 15 s
 * without data, with an error notification. A stream that is cut off after
 * it started is connected again, up to 3 times in a row after 0.5 s, 1 s
 * and 2 s (a connection that held 10 s resets the count); each reconnection
 * posts an integer property "Reconnects" (how many so far) and the titles
 * go on. The listener hears a short gap; after the last try, ERROR with
 * XA_ERROR_STREAM_CUT.
 *
 * Outputs (XA_MSG_SET_OUTPUT_NAME): "/dev/wave/0" system default (the
 * default), "/dev/wave/N" entry N of the device list that
 * XA_MSG_COMMAND_OUTPUT_MODULES_LIST reports, "/dev/dsound/0" ALSA's
 * default device, "wav:PATH" a WAV file written without pacing, "/dev/null" or
 * "null:" a silent output that keeps real time. The list holds only the
 * devices that open and take 16-bit stereo. A chosen device (other than the
 * default) that cannot be opened or fails while playing gives an error
 * notification (source XA_ERROR_SOURCE_OUTPUT) and the sound goes on at
 * "/dev/wave/0", which the player then names (XA_MSG_NOTIFY_OUTPUT_NAME);
 * the default or a file output that fails gives the error and player
 * state 0.
 *
 * Positions: XA_MSG_NOTIFY_INPUT_POSITION carries offset/range with the
 * range of XA_MSG_SET_INPUT_POSITION_RANGE (default 400); InputSeek takes
 * any offset and range. Time codes are elapsed song time, fractions in
 * hundredths; one is posted each time the time passes a multiple of the
 * granularity (hundredths, default 100). Durations are whole seconds, 0 for
 * unknown (streams). Stream parameters give the source sample rate, the bit
 * rate in kbit/s (the average for VBR) and the channel count.
 *
 * Levels: balance 0-100 (50 centre), PCM and master level 0-100 are
 * amplitude factors (level/100); a notification 100-103 is posted only when
 * a value changes. Pitch: XA_ENV_PITCH 1000 normal, 100-2000 resample (lower
 * values play as 100). Quality 1 and 2 decode at half and quarter rate.
 *
 * Nothing is posted once player_delete() has begun; notifications posted
 * before and never converted are released with the player.
 *
 * Transport and the order of notifications (each command is acknowledged
 * with ACK, or NACK with a code, after the notifications it causes):
 *
 *   INPUT_OPEN   INPUT_NAME, INPUT_STATE 0, STREAM_DURATION,
 *                STREAM_PARAMETERS, INPUT_POSITION, INPUT_TIMECODE, ACK.
 *                A stream posts INPUT_NAME and ACK at once and the rest once
 *                its first frame has arrived. A failure posts ERROR,
 *                INPUT_STATE 1, PLAYER_STATE 0 (unless stopped already),
 *                then NACK. An input that replaces another
 *                posts no PLAYER_STATE: a playing player goes straight on
 *                with the new input (PLAY is then a no-op), a paused one
 *                waits at the new input's start for PLAY, after the end of
 *                a song (state 3) the new song's audio follows what the
 *                device still plays (gapless, see below). So a receiver's
 *                answer to state 0 (a seek to the start) can never reach a
 *                song that was just opened.
 *   PLAY         PLAYER_STATE 1, ACK; positions and time codes follow.
 *   PAUSE        INPUT_POSITION/INPUT_TIMECODE if they changed, PLAYER_STATE
 *                2, ACK. The device stops at once (a sound
 *                server stream is corked); PLAY resumes with the next
 *                sample: nothing skipped, nothing repeated.
 *   STOP         INPUT_POSITION 0 and INPUT_TIMECODE 0 (a file is rewound;
 *                a stream is closed), PLAYER_STATE 0, ACK. Queued audio is
 *                discarded.
 *   INPUT_SEEK   INPUT_POSITION, INPUT_TIMECODE, ACK. Queued audio is
 *                discarded, so the next sound is from the new position;
 *                after the end of a song (state 3) the device's last audio
 *                plays out instead. NACK when nothing seekable is open.
 *   end of song  PLAYER_STATE 3 once the last frame is decoded and the
 *                device has about 100 ms of it left to play.
 *                The device is not drained: an INPUT_OPEN (and PLAY) of a
 *                song of the same sample rate and channels within that time
 *                joins it without a missing or extra sample. Later, the
 *                device plays out and goes idle.
 *
 * Sound devices ("/dev/wave/N" on a sound server, through libpulse, and
 * "/dev/dsound/0", ALSA's default device through libasound) are opened by
 * the first PLAY, stay open across songs of one format and are
 * drained only when playback really ends. The device buffer is 400 ms
 * (XA_ENV_OUTPUT_BUFFER), so that a busy machine does not make the sound
 * drop out; on a sound server it is topped up a third at a time, so that
 * the server sleeps in between. Pause, stop and seek are heard at once (the device
 * stops and discards what it holds), and so are volume, balance and mute
 * on a sound server (the stream's volume); ALSA's device hears them a
 * device buffer later. Positions, time codes and the
 * sample tap describe what is being heard: the decoded position less what
 * the device still holds. Without a sound server, "/dev/wave/0" uses ALSA
 * or OSS through libout123; a server that does not answer within 2 s gives
 * an error notification and player state 0.
 *
 * Threads: every entry point may be called from any thread, but one player
 * handle from one thread at a time (the receiving thread, as a rule);
 * player_delete() must not overlap any other call on that player. post()
 * of the notification target and the tap's sample_handler run on the
 * player's threads. The fft_analyzer_* functions may run on any thread;
 * one analyser is used by one thread at a time, different analysers in
 * parallel.
 *
 * Blocking: control_message_send_* never wait (a full queue gives
 * XA_ERROR_QUEUE_FULL); control_win32_params_to_message never waits;
 * player_new waits for its thread to start; player_delete waits for the
 * player's threads, at most about 100 ms even with a stream whose server
 * or name lookup hangs (that transfer is abandoned, not waited for).
 * Within the player, OUTPUT_DRAIN waits for the device buffer to play out
 * and output list commands ask the sound server (at most 2 s).
 *
 * Lifetimes: texts and records of a converted XA_Message (names, property
 * lists, the equalizer record) stay valid until the next conversion on the
 * same player or player_delete(). The samples given to a tap's
 * sample_handler are valid during that call only. Command texts and
 * records are copied before control_message_send_* returns.
 */
#ifndef VARDECK_XAUDIO_H
#define VARDECK_XAUDIO_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define XA_EXPORT __attribute__((visibility("default")))
#else
#define XA_EXPORT
#endif

/* Versions are packed: major in bits 16-23, minor in 8-15, patch in 0-7. */
#define XA_VERSION_PACK(major, minor, patch) (((major) << 16) | ((minor) << 8) | (patch))
#define XA_VERSION_MAJOR(v) (((v) >> 16) & 0xFF)
#define XA_VERSION_MINOR(v) (((v) >> 8) & 0xFF)
#define XA_VERSION_PATCH(v) ((v)&0xFF)

/* The interface this header describes: what xaudio_get_version(XA_API_ID_SYNC)
   returns and what a feedback module puts in its api_version. A program
   drives a library whose major and minor numbers are these. */
#define XA_API_VERSION_MAJOR 3
#define XA_API_VERSION_MINOR 8
#define XA_API_VERSION_PATCH 0
#define XA_API_VERSION                                                                             \
    XA_VERSION_PACK(XA_API_VERSION_MAJOR, XA_API_VERSION_MINOR, XA_API_VERSION_PATCH)

/* The sound outputs (PulseAudio, ALSA): a library of their own beside this
   one (else beside the running program, for a copy of this library alone),
   loaded by the first song played on a device. A program may load it
   itself ahead of that, when that suits it better. */
#define XA_DEVICE_LIBRARY_NAME "libxaudio_devices.so"

/* `which` values of xaudio_get_version(). */
#define XA_API_ID_SYNC 2 /* interface version: XA_API_VERSION */
#define XA_LIBRARY_ID 3  /* library version */

/* Window-message numbers used for posted notifications: every notification
 * is posted as message XA_NOTIFY_MESSAGE_BASE + notification code. Numbers
 * below the base are never used by the library. */
#define XA_NOTIFY_MESSAGE_BASE 0x9000

/* ------------------------------------------------------------------ */
/* Commands                                                            */
/* ------------------------------------------------------------------ */
/*
 * Sent with control_message_send_<args>, where <args> names the arguments
 * after the code: N none, I int32, S text, P pointer (so INPUT_SEEK, "II",
 * goes with control_message_send_II). The player carries the commands out
 * one at a time, in the order sent, on its own thread.
 *
 * Reply: every command is answered, after the notifications it causes, by
 * ACK (data.ack.command = the command's code) or, when it failed, by NACK
 * (data.nack.command, data.nack.code = a negative XA_ERROR_*). Where the
 * code alone would say little, an ERROR with a text (source
 * XA_ERROR_SOURCE_PLAYER unless given below) follows the NACK. A Set
 * reports the value with the notification of its Get, whether or not it
 * changed, unless said otherwise beside it.
 *
 * Numbers that are missing below (53-56, 67, 68, and all others) are
 * refused by control_message_send_* with XA_ERROR_INVALID_PARAMETERS, as
 * is any other code that is not a command; nothing is posted for them.
 *
 * "Accepted, no effect": the command is acknowledged (and its value
 * reported where it has one) but changes nothing in what is played.
 * "Not supported": always NACK with XA_ERROR_NOT_SUPPORTED.
 */
enum {
    /* N. Does nothing: its ACK says that all sent before it was done. */
    XA_MSG_COMMAND_SYNC = 2,
    /* I tag. Posts PONG with the tag. */
    XA_MSG_COMMAND_PING = 3,
    /* N. Plays the open input from where it stands: PLAYER_STATE 1; then
     * positions and time codes. Already playing: nothing. A stream still
     * connecting plays once its first frame has arrived; a stream that was
     * stopped or has ended is connected again (its INPUT_OPEN replies
     * follow). NACK XA_ERROR_INVALID_STATE when no input is open, or the
     * INPUT_OPEN code when connecting again fails. */
    XA_MSG_COMMAND_PLAY = 4,
    /* N. While playing: INPUT_POSITION/INPUT_TIMECODE if they changed,
     * PLAYER_STATE 2; the device stops at once. Otherwise nothing (a stream
     * still connecting then does not start by itself). Never NACK. */
    XA_MSG_COMMAND_PAUSE = 5,
    /* N. Discards the queued audio; a file is rewound (INPUT_POSITION 0,
     * INPUT_TIMECODE 0), a stream is closed; PLAYER_STATE 0 unless stopped
     * already. Never NACK. */
    XA_MSG_COMMAND_STOP = 6,
    /* II offset, range. Moves to offset/range of the song (offset clamped
     * to 0..range): INPUT_POSITION, INPUT_TIMECODE. NACK
     * XA_ERROR_INVALID_STATE without an open input, XA_ERROR_NOT_SUPPORTED
     * when it cannot seek (a stream, an unknown length, range <= 0). */
    XA_MSG_COMMAND_INPUT_SEEK = 7,
    /* S file path, file:// or http(s)://, ftp://, icy:// address. Opens it
     * in place of the current input (see "Transport" above for the
     * replies). NACK, after ERROR (source XA_ERROR_SOURCE_INPUT),
     * INPUT_STATE 1 and PLAYER_STATE 0 (unless stopped already):
     * XA_ERROR_INVALID_PARAMETERS for an empty name,
     * XA_ERROR_UNSUPPORTED_SCHEME, XA_ERROR_NO_SUCH_FILE, or
     * XA_ERROR_OPEN_FAILED (a folder, a file without MPEG audio). A
     * stream's failures after its ACK (XA_ERROR_NETWORK, XA_ERROR_TIMEOUT,
     * XA_ERROR_STREAM_CUT, or XA_ERROR_DECODE when it holds no MPEG audio)
     * post ERROR, INPUT_STATE 1 and PLAYER_STATE 0, without a NACK. */
    XA_MSG_COMMAND_INPUT_OPEN = 8,
    /* N. Stops as STOP does, closes the input and forgets its name:
     * INPUT_STATE 1. Never NACK. */
    XA_MSG_COMMAND_INPUT_CLOSE = 9,
    XA_MSG_COMMAND_INPUT_SEND_MESSAGE = 10,    /* IPI. Not supported. */
    XA_MSG_COMMAND_INPUT_ADD_FILTER = 11,      /* SI name, where. Not supported. */
    XA_MSG_COMMAND_INPUT_REMOVE_FILTER = 12,   /* SI. Not supported. */
    XA_MSG_COMMAND_INPUT_FILTERS_LIST = 13,    /* N. ACK alone: there are no filters. */
    XA_MSG_COMMAND_INPUT_MODULE_REGISTER = 14, /* S. Accepted, no effect. */
    /* I module. INPUT_MODULE_INFO of module 0 ("file") or 1 ("network");
     * NACK XA_ERROR_NOT_SUPPORTED for any other number. */
    XA_MSG_COMMAND_INPUT_MODULE_QUERY = 15,
    XA_MSG_COMMAND_INPUT_MODULES_LIST = 16, /* N. INPUT_MODULE_INFO of modules 0 and 1. */
    XA_MSG_COMMAND_OUTPUT_OPEN = 17,        /* S output name. As SET_OUTPUT_NAME. */
    /* N. Closes the output; what it held is discarded. The next audio
     * opens the named output again. Never NACK. */
    XA_MSG_COMMAND_OUTPUT_CLOSE = 18,
    XA_MSG_COMMAND_OUTPUT_SEND_MESSAGE = 19, /* IPI. Not supported. */
    /* N. Silences the output; the levels are kept and still reported.
     * No notification. */
    XA_MSG_COMMAND_OUTPUT_MUTE = 20,
    XA_MSG_COMMAND_OUTPUT_UNMUTE = 21, /* N. Ends OUTPUT_MUTE. No notification. */
    XA_MSG_COMMAND_OUTPUT_RESET = 22,  /* N. Discards what the device holds. */
    /* N. Waits until the device has played out what it holds (the player
     * carries out nothing else meanwhile). */
    XA_MSG_COMMAND_OUTPUT_DRAIN = 23,
    XA_MSG_COMMAND_OUTPUT_ADD_FILTER = 24,      /* SI. Not supported. */
    XA_MSG_COMMAND_OUTPUT_REMOVE_FILTER = 25,   /* SI. Not supported. */
    XA_MSG_COMMAND_OUTPUT_FILTERS_LIST = 26,    /* N. ACK alone: there are no filters. */
    XA_MSG_COMMAND_OUTPUT_MODULE_REGISTER = 27, /* S. Accepted, no effect. */
    /* I module (not read). As OUTPUT_MODULES_LIST. */
    XA_MSG_COMMAND_OUTPUT_MODULE_QUERY = 28,
    /* N. Lists the devices, beside the player's thread (other commands'
     * notifications may come in between): ERROR XA_ERROR_NO_OUTPUT_DEVICE
     * (source XA_ERROR_SOURCE_OUTPUT) with the reason when there is no
     * device at all, OUTPUT_MODULE_INFO (module 0 "out123", nb_devices),
     * one OUTPUT_DEVICE_INFO per device, then ACK. Never NACK. */
    XA_MSG_COMMAND_OUTPUT_MODULES_LIST = 29,
    XA_MSG_COMMAND_CODEC_SEND_MESSAGE = 30,    /* IPI. Not supported. */
    XA_MSG_COMMAND_CODEC_MODULE_REGISTER = 31, /* S. Accepted, no effect. */
    /* I module (not read). As CODEC_MODULES_LIST. */
    XA_MSG_COMMAND_CODEC_MODULE_QUERY = 32,
    /* N. CODEC_MODULE_INFO of module 0 ("mpg123"). */
    XA_MSG_COMMAND_CODEC_MODULES_LIST = 33,
    /* I mode. Accepted, no effect: PLAYER_MODE. */
    XA_MSG_SET_PLAYER_MODE = 34,
    XA_MSG_GET_PLAYER_MODE = 35, /* N. PLAYER_MODE. */
    /* SI name, value. Sets an integer setting (names ignore case), with no
     * notification: XA_ENV_PITCH at once, XA_ENV_REPLAYGAIN and
     * XA_ENV_REPLAYGAIN_PREAMP from the next INPUT_OPEN,
     * XA_ENV_OUTPUT_BUFFER for the output opened next; any other name is
     * kept for GET_PLAYER_ENVIRONMENT_INTEGER and has no effect. */
    XA_MSG_SET_PLAYER_ENVIRONMENT_INTEGER = 36,
    /* S name. PLAYER_ENVIRONMENT_INTEGER (the name as sent, the value);
     * NACK XA_ERROR_NOT_SUPPORTED for a name that is not set. */
    XA_MSG_GET_PLAYER_ENVIRONMENT_INTEGER = 37,
    /* SS name, value. Kept, no effect; no notification. */
    XA_MSG_SET_PLAYER_ENVIRONMENT_STRING = 38,
    /* S name. PLAYER_ENVIRONMENT_STRING; NACK XA_ERROR_NOT_SUPPORTED for a
     * name that is not set. */
    XA_MSG_GET_PLAYER_ENVIRONMENT_STRING = 39,
    /* S name. Removes the integer and the text of that name; pitch and
     * ReplayGain go back to their defaults. No notification. */
    XA_MSG_UNSET_PLAYER_ENVIRONMENT = 40,
    XA_MSG_SET_INPUT_NAME = 41, /* S. As INPUT_OPEN. */
    XA_MSG_GET_INPUT_NAME = 42, /* N. INPUT_NAME (empty after INPUT_CLOSE). */
    /* I module (not read: the name picks the module). INPUT_MODULE with
     * the module in use, 0 file or 1 network. */
    XA_MSG_SET_INPUT_MODULE = 43,
    XA_MSG_GET_INPUT_MODULE = 44, /* N. INPUT_MODULE. */
    /* I range (> 0, default 400) of INPUT_POSITION's offsets:
     * INPUT_POSITION_RANGE. NACK XA_ERROR_NOT_SUPPORTED for range <= 0. */
    XA_MSG_SET_INPUT_POSITION_RANGE = 45,
    XA_MSG_GET_INPUT_POSITION_RANGE = 46, /* N. INPUT_POSITION_RANGE. */
    /* I hundredths (> 0, default 100) between time codes:
     * INPUT_TIMECODE_GRANULARITY. NACK XA_ERROR_NOT_SUPPORTED for <= 0. */
    XA_MSG_SET_INPUT_TIMECODE_GRANULARITY = 47,
    XA_MSG_GET_INPUT_TIMECODE_GRANULARITY = 48, /* N. INPUT_TIMECODE_GRANULARITY. */
    /* S output name (see "Outputs" above). Closes the current output (what
     * it held is discarded); the next audio opens the new one:
     * OUTPUT_NAME. NACK XA_ERROR_INVALID_PARAMETERS, with ERROR, for a name
     * of none of those forms. A device that then fails to open is reported
     * when the audio reaches it. */
    XA_MSG_SET_OUTPUT_NAME = 49,
    XA_MSG_GET_OUTPUT_NAME = 50, /* N. OUTPUT_NAME. */
    /* I (not read). Accepted, no effect: OUTPUT_MODULE 0. */
    XA_MSG_SET_OUTPUT_MODULE = 51,
    XA_MSG_GET_OUTPUT_MODULE = 52, /* N. OUTPUT_MODULE 0. */
    /* III balance, pcm, master: 0-100 (more counts as 100), a negative
     * value leaves that one unchanged. When any changed: OUTPUT_VOLUME,
     * then OUTPUT_BALANCE, OUTPUT_PCM_LEVEL, OUTPUT_MASTER_LEVEL for each
     * that changed; nothing when none did. */
    XA_MSG_SET_OUTPUT_VOLUME = 57,
    XA_MSG_GET_OUTPUT_VOLUME = 58, /* N. OUTPUT_VOLUME. */
    /* I XA_OUTPUT_CHANNELS_*. OUTPUT_CHANNELS when it changed. NACK
     * XA_ERROR_NOT_SUPPORTED for any other value. */
    XA_MSG_SET_OUTPUT_CHANNELS = 59,
    XA_MSG_GET_OUTPUT_CHANNELS = 60, /* N. OUTPUT_CHANNELS. */
    XA_MSG_SET_OUTPUT_PORTS = 61,    /* I. Accepted, no effect: OUTPUT_PORTS. */
    XA_MSG_GET_OUTPUT_PORTS = 62,    /* N. OUTPUT_PORTS. */
    /* I 0 full, 1 half, 2 quarter rate. A file in play is opened again at
     * the same place; a stream keeps its rate until it is opened again:
     * CODEC_QUALITY. NACK XA_ERROR_NOT_SUPPORTED for any other value. */
    XA_MSG_SET_CODEC_QUALITY = 63,
    XA_MSG_GET_CODEC_QUALITY = 64, /* N. CODEC_QUALITY. */
    /* P const XA_EqualizerInfo* (copied), NULL = off: CODEC_EQUALIZER
     * (its record NULL when off). */
    XA_MSG_SET_CODEC_EQUALIZER = 65,
    XA_MSG_GET_CODEC_EQUALIZER = 66, /* N. CODEC_EQUALIZER. */
    /* I XA_NOTIFY_MASK_* bits: NOTIFICATION_MASK. */
    XA_MSG_SET_NOTIFICATION_MASK = 69,
    XA_MSG_GET_NOTIFICATION_MASK = 70, /* N. NOTIFICATION_MASK. */
    /* I. Accepted, no effect (no DEBUG is posted): DEBUG_LEVEL. */
    XA_MSG_SET_DEBUG_LEVEL = 71,
    XA_MSG_GET_DEBUG_LEVEL = 72, /* N. DEBUG_LEVEL. */
    /* S "function@%X": the hexadecimal address of an
     * XA_FeedbackRegisterFunction, which must lie in a loaded object. It is
     * called to fill an XA_FeedbackModule, which becomes the selected
     * module; the same function again replaces its module. NACK
     * XA_ERROR_INVALID_PARAMETERS for another text or address, XA_FAILURE
     * when the function returns non-zero or gives no sample_handler; each
     * with ERROR. */
    XA_MSG_COMMAND_FEEDBACK_MODULE_REGISTER = 125,
    /* N. Starts handing samples to the selected module. NACK
     * XA_ERROR_INVALID_STATE when none is registered. */
    XA_MSG_COMMAND_FEEDBACK_START = 129,
    /* I blocks per second, 1-1000 (clamped; default 40). */
    XA_MSG_SET_FEEDBACK_RATE = 139,
    /* S name. Selects the registered module whose probe(name) returns 0.
     * NACK XA_ERROR_INVALID_PARAMETERS, with ERROR, when none does. */
    XA_MSG_SET_FEEDBACK_MODULE = 141
};

/* ------------------------------------------------------------------ */
/* Notifications                                                       */
/* ------------------------------------------------------------------ */
/*
 * Posted as message XA_NOTIFY_MESSAGE_BASE + code; after conversion,
 * XA_Message.code is the code and the field of XA_Message.data named beside
 * it holds its values. Those marked "never posted" are part of the
 * interface but this library has nothing to report with them.
 */
enum {
    /* -. First of all, from the new player's thread. */
    XA_MSG_NOTIFY_READY = 73,
    XA_MSG_NOTIFY_ACK = 74,  /* ack: command */
    XA_MSG_NOTIFY_NACK = 75, /* nack: command, code */
    XA_MSG_NOTIFY_PONG = 76, /* tag of the PING */
    /* -. Never posted (player_delete posts nothing). */
    XA_MSG_NOTIFY_EXITED = 77,
    XA_MSG_NOTIFY_PLAYER_STATE = 78,               /* state: XA_PLAYER_STATE_* */
    XA_MSG_NOTIFY_PLAYER_MODE = 79,                /* mode */
    XA_MSG_NOTIFY_PLAYER_ENVIRONMENT_INTEGER = 80, /* environment_integer: name, value */
    XA_MSG_NOTIFY_PLAYER_ENVIRONMENT_STRING = 81,  /* environment_string: name, value */
    XA_MSG_NOTIFY_INPUT_STATE = 82,                /* state: XA_INPUT_STATE_* */
    XA_MSG_NOTIFY_INPUT_NAME = 83,                 /* name */
    XA_MSG_NOTIFY_INPUT_CAPS = 84,                 /* caps. Never posted. */
    XA_MSG_NOTIFY_INPUT_POSITION = 85,             /* position: offset, range */
    XA_MSG_NOTIFY_INPUT_POSITION_RANGE = 86,       /* range */
    XA_MSG_NOTIFY_INPUT_TIMECODE = 87,             /* timecode: h, m, s, f (hundredths) */
    XA_MSG_NOTIFY_INPUT_TIMECODE_GRANULARITY = 88, /* granularity (hundredths) */
    XA_MSG_NOTIFY_INPUT_MODULE = 89,               /* module_id */
    /* module_info: id, nb_devices 0, name, description */
    XA_MSG_NOTIFY_INPUT_MODULE_INFO = 90,
    XA_MSG_NOTIFY_INPUT_DEVICE_INFO = 91,    /* device_info. Never posted. */
    XA_MSG_NOTIFY_INPUT_FILTER_INFO = 92,    /* filter_info. Never posted. */
    XA_MSG_NOTIFY_OUTPUT_STATE = 93,         /* state: XA_OUTPUT_STATE_OPEN */
    XA_MSG_NOTIFY_OUTPUT_NAME = 94,          /* name */
    XA_MSG_NOTIFY_OUTPUT_CAPS = 95,          /* caps. Never posted. */
    XA_MSG_NOTIFY_OUTPUT_VOLUME = 100,       /* volume: master_level, pcm_level, balance */
    XA_MSG_NOTIFY_OUTPUT_BALANCE = 101,      /* volume.balance */
    XA_MSG_NOTIFY_OUTPUT_PCM_LEVEL = 102,    /* volume.pcm_level */
    XA_MSG_NOTIFY_OUTPUT_MASTER_LEVEL = 103, /* volume.master_level */
    XA_MSG_NOTIFY_OUTPUT_CHANNELS = 104,     /* channels: XA_OUTPUT_CHANNELS_* */
    XA_MSG_NOTIFY_OUTPUT_PORTS = 105,        /* ports */
    XA_MSG_NOTIFY_OUTPUT_MODULE = 106,       /* module_id */
    /* module_info: id, nb_devices, name, description */
    XA_MSG_NOTIFY_OUTPUT_MODULE_INFO = 107,
    /* device_info: module_id, index, flags 0, name ("/dev..."), description */
    XA_MSG_NOTIFY_OUTPUT_DEVICE_INFO = 108,
    XA_MSG_NOTIFY_OUTPUT_FILTER_INFO = 109, /* filter_info. Never posted. */
    /* mime_type (streams, from the server's headers) */
    XA_MSG_NOTIFY_STREAM_MIME_TYPE = 110,
    XA_MSG_NOTIFY_STREAM_DURATION = 111, /* duration: whole seconds, 0 unknown */
    /* stream_parameters: frequency, bitrate (kbit/s), nb_channels */
    XA_MSG_NOTIFY_STREAM_PARAMETERS = 112,
    /* properties: nb_properties, properties (XA_Property) */
    XA_MSG_NOTIFY_STREAM_PROPERTIES = 113,
    XA_MSG_NOTIFY_CODEC_QUALITY = 114,   /* quality */
    XA_MSG_NOTIFY_CODEC_EQUALIZER = 115, /* equalizer: the record, NULL when off */
    XA_MSG_NOTIFY_CODEC_MODULE = 116,    /* module_id. Never posted. */
    /* module_info: id, nb_devices 0, name, description */
    XA_MSG_NOTIFY_CODEC_MODULE_INFO = 117,
    XA_MSG_NOTIFY_CODEC_DEVICE_INFO = 118, /* device_info. Never posted. */
    XA_MSG_NOTIFY_NOTIFICATION_MASK = 119, /* mask: XA_NOTIFY_MASK_* bits */
    XA_MSG_NOTIFY_DEBUG_LEVEL = 120,       /* debug_level */
    XA_MSG_NOTIFY_PROGRESS = 121,          /* progress. Never posted. */
    XA_MSG_NOTIFY_DEBUG = 122,             /* debug. Never posted. */
    /* error: source XA_ERROR_SOURCE_*, code, message */
    XA_MSG_NOTIFY_ERROR = 123
};

/* Player states (XA_MSG_NOTIFY_PLAYER_STATE), each posted when the state
 * changes. */
enum {
    XA_PLAYER_STATE_STOPPED = 0, /* STOP, a failed input, or a new player */
    XA_PLAYER_STATE_PLAYING = 1, /* PLAY */
    XA_PLAYER_STATE_PAUSED = 2,  /* PAUSE while playing */
    XA_PLAYER_STATE_EOF = 3      /* the song's last frame decoded (see "end of song") */
};

/* Notification mask (XA_MSG_SET_NOTIFICATION_MASK): these groups can be
 * switched off; every other notification is always posted. */
enum {
    XA_NOTIFY_MASK_ACK = 0x01,
    XA_NOTIFY_MASK_INPUT_POSITION = 0x02,
    XA_NOTIFY_MASK_INPUT_TIMECODE = 0x04,
    XA_NOTIFY_MASK_DEBUG = 0x08,
    XA_NOTIFY_MASK_PROGRESS = 0x10,
    XA_NOTIFY_MASK_DEFAULT = 0x17 /* all but DEBUG */
};

/* Input states (XA_MSG_NOTIFY_INPUT_STATE). */
enum {
    XA_INPUT_STATE_OPEN = 0,  /* an input is open and ready to play */
    XA_INPUT_STATE_CLOSED = 1 /* INPUT_CLOSE, or the input failed */
};

/* Output states (XA_MSG_NOTIFY_OUTPUT_STATE). OPEN: an output was made and
   opened for the song's format; its first audio is written right after. */
enum { XA_OUTPUT_STATE_OPEN = 0 };

/* What the output plays of the two channels (XA_MSG_SET_OUTPUT_CHANNELS). */
enum {
    XA_OUTPUT_CHANNELS_STEREO = 0,
    XA_OUTPUT_CHANNELS_MONO_LEFT = 1,
    XA_OUTPUT_CHANNELS_MONO_RIGHT = 2,
    XA_OUTPUT_CHANNELS_MONO_MIX = 3
};

/* Integer player environment setting for pitch: 1000 normal, 100-2000
 * (other values are clamped), heard at once. */
#define XA_ENV_PITCH "OUTPUT.DIRECTSOUND.PITCH"
/* The device buffer in milliseconds (50-2000, default 400), for the device
 * opened next. */
#define XA_ENV_OUTPUT_BUFFER "OUTPUT.DEVICE.BUFFER"

/* Integer player environment settings for ReplayGain, used from the next
 * XA_MSG_INPUT_OPEN on. XA_ENV_REPLAYGAIN: which loudness value of the song
 * sets its level: XA_REPLAYGAIN_OFF (default), XA_REPLAYGAIN_TRACK or
 * XA_REPLAYGAIN_ALBUM (the track value when the song has no album value).
 * Values come from ID3v2 TXXX:REPLAYGAIN_* or RVA2 frames or the LAME
 * header; the level never makes the song clip: where the song's peak times
 * the gain would pass full scale, the gain is lowered to the peak.
 * XA_ENV_REPLAYGAIN_PREAMP: the level in dB (-15..15) of songs without
 * values while ReplayGain is on; 0 by default. The level comes before the
 * equalizer's output and the PCM, master and balance levels. Unsetting
 * either restores its default. */
#define XA_ENV_REPLAYGAIN "CODEC.REPLAYGAIN"
#define XA_ENV_REPLAYGAIN_PREAMP "CODEC.REPLAYGAIN.PREAMP"
enum { XA_REPLAYGAIN_OFF = 0, XA_REPLAYGAIN_TRACK = 1, XA_REPLAYGAIN_ALBUM = 2 };

/* Equalizer record: 32 band values for the left channel, lowest band first,
 * then the same for the right. Value v means v/4 dB; 0 is flat. */
typedef struct XA_EqualizerInfo {
    int8_t left[32];
    int8_t right[32];
} XA_EqualizerInfo;

/* The type of an XA_Property's value. */
typedef enum XA_PropertyType {
    XA_PROPERTY_TYPE_INTEGER = 0, /* value.integer */
    XA_PROPERTY_TYPE_STRING = 1   /* value.string, UTF-8 */
} XA_PropertyType;

/* One named value of XA_MSG_NOTIFY_STREAM_PROPERTIES: "StreamTitle" and
 * "icy-name" (texts), "Reconnects" (an integer). */
typedef struct XA_Property {
    const char* name;
    int type; /* XA_PropertyType (an int, as the record's layout has it) */
    union {
        int32_t integer;
        const char* string;
    } value;
} XA_Property;

/*
 * A converted notification. sizeof(XA_Message) is 32 bytes on 64-bit
 * builds (a 4-byte code, 4 bytes of padding, a 24-byte data area) and 28 on
 * 32-bit ones: give control_win32_params_to_message a whole XA_Message,
 * never a 24-byte buffer. On a 32-bit build the data area has the byte
 * layout of the original interface (texts are pointers at offsets 0, 4, 8);
 * on 64-bit builds pointers are 8 bytes wide and aligned, so read the
 * named fields, never raw offsets of pointer fields. Byte fields that share
 * an offset keep it on every build (volume: master at 0, pcm at 1, balance
 * at 2).
 */
typedef struct XA_Message {
    int32_t code;
    union {
        struct {
            uint8_t command;
        } ack;
        struct {
            uint8_t command;
            uint8_t pad;
            int16_t code;
        } nack;
        uint32_t tag;
        uint8_t state;
        int32_t mode;
        struct {
            const char* name;
            int32_t value;
        } environment_integer;
        struct {
            const char* name;
            const char* value;
        } environment_string;
        const char* name;
        uint32_t caps;
        struct {
            uint32_t offset;
            uint32_t range;
        } position;
        int32_t range;
        struct {
            uint8_t h, m, s, f;
        } timecode;
        uint32_t granularity;
        int16_t module_id;
        struct {
            uint8_t id;
            uint8_t nb_devices;
            const char* name;
            const char* description;
        } module_info;
        struct {
            uint8_t module_id;
            uint8_t index;
            uint8_t flags;
            const char* name;
            const char* description;
        } device_info;
        struct {
            const char* name;
            uint8_t id;
        } filter_info;
        struct {
            uint8_t master_level;
            uint8_t pcm_level;
            uint8_t balance;
        } volume;
        uint8_t channels;
        uint8_t ports;
        const char* mime_type;
        uint32_t duration;
        struct {
            uint32_t frequency;
            int16_t bitrate;
            uint8_t nb_channels;
        } stream_parameters;
        struct {
            uint32_t nb_properties;
            XA_Property* properties;
        } properties;
        uint8_t quality;
        XA_EqualizerInfo* equalizer;
        uint32_t mask;
        uint8_t debug_level;
        struct {
            uint8_t source;
            uint8_t code;
            int16_t value;
            const char* message;
        } progress;
        struct {
            uint8_t source;
            uint8_t level;
            const char* message;
        } debug;
        struct {
            uint8_t source;
            uint8_t pad;
            int16_t code;
            const char* message;
        } error;
        uint8_t raw[24];
    } data;
} XA_Message;

/*
 * Where notifications go: the library calls post() from its own threads,
 * once per notification, with the message number, wparam and lparam that
 * control_win32_params_to_message() later turns back into an XA_Message.
 * post() must be thread-safe and must not call back into the library.
 */
typedef struct XA_NotificationTarget {
    void (*post)(void* context, uint32_t message, uintptr_t wparam, intptr_t lparam);
    void* context;
} XA_NotificationTarget;

typedef struct XA_Player XA_Player;
typedef struct XA_FftAnalyzer XA_FftAnalyzer;

/*
 * The sample tap. The registration function named by "function@%X" fills
 * this record and returns 0. The player then calls sample_handler from its
 * decoding thread with blocks of decoded samples.
 */
typedef struct XA_FeedbackSamples {
    uint32_t reserved[3];
    uint16_t nb_channels;   /* offset 12 */
    uint16_t nb_samples;    /* offset 14: samples per channel */
    const int16_t* samples; /* offset 16: interleaved by channel */
} XA_FeedbackSamples;

typedef struct XA_FeedbackModule {
    uint32_t api_version;                 /* XA_API_VERSION */
    int (*probe)(const char* name);       /* 0 if it is this module */
    int (*query)(void* answer, int code); /* module information */
    int (*reserved[4])(void);             /* do nothing, return 0 */
    void* unused;
    int (*sample_handler)(void* context, const XA_FeedbackSamples* samples);
} XA_FeedbackModule;

typedef int (*XA_FeedbackRegisterFunction)(XA_FeedbackModule* module);

/* ------------------------------------------------------------------ */
/* Entry points                                                        */
/* ------------------------------------------------------------------ */

/*
 * Every function returns at once unless said otherwise (see "Blocking"
 * above). A handle is checked before it is used: one that player_new did
 * not give out, or that player_delete has released, gives
 * XA_ERROR_INVALID_HANDLE, never a crash.
 */

/* The version of the interface or of the library.
 * \param which XA_API_ID_SYNC for the interface (XA_API_VERSION),
 *        XA_LIBRARY_ID for the library; any other value counts as
 *        XA_API_ID_SYNC.
 * \return the version packed as XA_VERSION_PACK. */
XA_EXPORT uint32_t xaudio_get_version(int which);

/* A text for an error code.
 * \param code XA_SUCCESS or a negative XA_ERROR_* value.
 * \return a static English text, never NULL ("Unknown error" for any
 *         other value). */
XA_EXPORT const char* xaudio_error_string(int code);

/* Starts a player on a thread of its own; its first notification is READY.
 * \param player where the handle is stored.
 * \param target points to where notifications are posted; the record it
 *        points to must outlive the player. NULL (or a NULL *target): a
 *        player that posts nothing.
 * \return XA_SUCCESS, XA_ERROR_INVALID_PARAMETERS (player NULL),
 *         XA_ERROR_OUT_OF_MEMORY or XA_FAILURE (the thread could not
 *         start); *player is set on success only. */
XA_EXPORT int player_new(XA_Player** player, XA_NotificationTarget* const* target);

/* Stops the player's threads, closes input and output (queued audio is
 * discarded, not drained) and releases every notification still pending.
 * Posts nothing, not even EXITED; the handle is invalid afterwards.
 * \return XA_SUCCESS, or XA_ERROR_INVALID_HANDLE. */
XA_EXPORT int player_delete(XA_Player* player);

/* Priority of the decoding thread, 0 (lowest) to 4 (highest); on Linux the
 * thread's nice value: 0 = 15, 1 = 10, 2 = 5, 3 = 0 (a normal thread, the
 * default), 4 = -5. A change is made only when the process could undo it:
 * a raise needs CAP_SYS_NICE or room under RLIMIT_NICE, and a fall is not
 * made where the thread could never climb back (the usual unprivileged
 * case). Neither function posts a notification.
 * \return set: XA_SUCCESS whether or not the change was made,
 *         XA_ERROR_INVALID_PARAMETERS outside 0-4, XA_ERROR_INVALID_HANDLE;
 *         get: the level in force (the one nearest to the thread's nice
 *         value), or XA_ERROR_INVALID_HANDLE. */
XA_EXPORT int player_set_priority(XA_Player* player, int priority);
XA_EXPORT int player_get_priority(XA_Player* player);

/* Queues one command (see "Commands"); the suffix names the arguments
 * after the code (I int32, S text, P pointer). Texts are copied before the
 * call returns (NULL counts as ""), and so is the equalizer record of
 * XA_MSG_SET_CODEC_EQUALIZER; IPI's pointer is passed as it is.
 * Arguments a command does not take are ignored, missing ones are 0.
 * \param player a handle from player_new.
 * \param code an XA_MSG_COMMAND_* / XA_MSG_SET_* / XA_MSG_GET_* value.
 * \return XA_SUCCESS when the command was queued (its reply follows as
 *         ACK or NACK), XA_ERROR_INVALID_HANDLE, XA_ERROR_INVALID_PARAMETERS
 *         for a code that is not a command, or XA_ERROR_QUEUE_FULL when
 *         1024 commands wait already. */
XA_EXPORT int control_message_send_N(XA_Player* player, int code);
XA_EXPORT int control_message_send_P(XA_Player* player, int code, const void* pointer);
XA_EXPORT int control_message_send_S(XA_Player* player, int code, const char* text);
XA_EXPORT int control_message_send_SS(XA_Player* player, int code, const char* text1,
                                      const char* text2);
XA_EXPORT int control_message_send_SI(XA_Player* player, int code, const char* text, int value);
XA_EXPORT int control_message_send_IPI(XA_Player* player, int code, int value1, void* pointer,
                                       int value2);
XA_EXPORT int control_message_send_I(XA_Player* player, int code, int value);
XA_EXPORT int control_message_send_II(XA_Player* player, int code, int value1, int value2);
XA_EXPORT int control_message_send_III(XA_Player* player, int code, int value1, int value2,
                                       int value3);
XA_EXPORT int control_message_send_IIII(XA_Player* player, int code, int value1, int value2,
                                        int value3, int value4);

/* Turns a posted message back into a notification, once: a message already
 * converted, or one of another player, is not converted again. At most
 * 8192 notifications wait for conversion; beyond that the oldest are
 * dropped.
 * \param msg receives the notification; its texts and records stay valid
 *        until the next conversion on this player or player_delete.
 * \param message, wparam, lparam as post() received them.
 * \return XA_SUCCESS when *msg holds the notification, XA_FAILURE when the
 *         message is not (or no longer) one of this player's,
 *         XA_ERROR_INVALID_HANDLE. */
XA_EXPORT int control_win32_params_to_message(XA_Player* player, XA_Message* msg, uint32_t message,
                                              uintptr_t wparam, intptr_t lparam);

/* FFT analysers: 64 bands of one byte each, lowest first, for a spectrum
 * display. No player needed.
 * new \return 0 and stores the handle in *analyzer, 1 on failure (then
 *         *analyzer is NULL).
 * delete \return 1 when it released one (and set *analyzer to NULL), 0
 *         for NULL or a NULL *analyzer. */
XA_EXPORT int fft_analyzer_new(XA_FftAnalyzer** analyzer);
XA_EXPORT int fft_analyzer_delete(XA_FftAnalyzer** analyzer);
/* Hands the analyser the newest block: `count` 16-bit signed mono samples.
 * \return XA_SUCCESS, or XA_ERROR_INVALID_PARAMETERS (no analyser,
 *         count < 0). */
XA_EXPORT int fft_analyzer_set_samples(XA_FftAnalyzer* analyzer, const int16_t* samples, int count);
/* Writes the first `count` bands (64 at most) of the last block. Band k
 * (0-63) is the k+1-th bin of a 128-point Hann-windowed FFT of the first
 * 128 samples; -80 dB of full scale and below give 0, a full-scale sine
 * about 255.
 * \return XA_SUCCESS, or XA_ERROR_INVALID_PARAMETERS (no analyser, bands
 *         NULL, count < 0). */
XA_EXPORT int fft_analyzer_get_spectrum(XA_FftAnalyzer* analyzer, uint8_t* bands, int count);
/* Convert `count` 8-bit samples, signed or unsigned (128 = silence), to
 * 16-bit signed ones (value x 256).
 * \return count, or XA_ERROR_INVALID_PARAMETERS (in or out NULL,
 *         count < 0). */
XA_EXPORT int fft_analyzer_interpolate_samples_signed(const void* in, int count, int16_t* out);
XA_EXPORT int fft_analyzer_interpolate_samples_unsigned(const void* in, int count, int16_t* out);

/* Error codes returned by the entry points and carried by NACK/ERROR. */
enum {
    XA_SUCCESS = 0,
    XA_FAILURE = -1,
    XA_ERROR_OUT_OF_MEMORY = -2,
    XA_ERROR_INVALID_PARAMETERS = -3,
    XA_ERROR_INVALID_HANDLE = -4,
    XA_ERROR_NOT_SUPPORTED = -5,
    XA_ERROR_OPEN_FAILED = -6,
    XA_ERROR_NO_SUCH_FILE = -7,
    XA_ERROR_UNSUPPORTED_SCHEME = -8,
    XA_ERROR_NETWORK = -9,
    XA_ERROR_TIMEOUT = -10,
    XA_ERROR_STREAM_CUT = -11,
    XA_ERROR_DECODE = -12,
    XA_ERROR_OUTPUT_OPEN_FAILED = -13,
    XA_ERROR_NO_OUTPUT_DEVICE = -14,
    XA_ERROR_QUEUE_FULL = -15,
    XA_ERROR_INVALID_STATE = -16
};

/* Where an error notification (XA_Message.data.error.source) comes from. */
enum {
    XA_ERROR_SOURCE_PLAYER = 0, /* a command that failed */
    XA_ERROR_SOURCE_INPUT = 1,  /* opening or reading the input */
    XA_ERROR_SOURCE_OUTPUT = 2, /* opening or writing the output */
    XA_ERROR_SOURCE_CODEC = 3
};

#ifdef __cplusplus
}
#endif

#endif /* VARDECK_XAUDIO_H */
