// One player: a command queue and a player thread that opens inputs,
// decodes, processes and outputs audio and posts notifications.
#pragma once

#include "command_queue.h"
#include "feedback_tap.h"
#include "levels.h"
#include "mpeg_decoder.h"
#include "network_stream.h"
#include "notifier.h"
#include "output.h"
#include "pitch_shifter.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace xaudio {

class Player {
public:
    static constexpr int kDefaultRange = 400;
    static constexpr int kDefaultGranularity = 100; // hundredths of a second
    static constexpr int kDefaultPriority = 3;
    static constexpr const char* kDefaultOutput = "/dev/wave/0";
    static constexpr std::chrono::milliseconds kMinReportInterval{10};
    // How often positions and the tap follow the end of a song that the
    // device still plays.
    static constexpr std::chrono::milliseconds kTailStep{10};
    // The sleep of a thread with nothing to do: a command ends it at once.
    static constexpr std::chrono::hours kIdleWait{1};
    // The shortest sleep while following what is heard: the tap's blocks
    // (one per MPEG frame, 26 ms) are handed on two at a time, at most this
    // late, rather than waking the thread for each.
    static constexpr std::chrono::milliseconds kFollowStep{50};
    // The end of a song is reported when about this much of it is left to
    // hear: time for the receiver to open a next song that joins it without
    // a gap, and the display does not run ahead of the sound.
    static constexpr std::chrono::milliseconds kEndNotice{100};
    static constexpr std::chrono::milliseconds kTailSlack{100};
    // A stream that sends what is not MPEG audio (a server's zeros, a page
    // labelled audio/mpeg) is given up after this much without a frame, not
    // read to its end: a few seconds of the fastest MPEG audio, a hundred
    // and more of a station's usual rate.
    static constexpr size_t kMaxBytesWithoutFrame = 4 * 1024 * 1024;

    explicit Player(const XA_NotificationTarget* target);
    // Stops the threads; posts nothing more. Returns promptly.
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Queues a command; returns XA_SUCCESS or XA_ERROR_QUEUE_FULL.
    int send(Command command);
    bool convert(XA_Message* out, uint32_t message, uintptr_t wparam, intptr_t lparam) {
        return m_notifier.convert(out, message, wparam, lparam);
    }
    // 0 lowest .. 4 highest for the player thread (nice 15, 10, 5, 0, -5);
    // a change the process could not undo is not made.
    int setPriority(int priority);
    // The level in force: the one nearest to the thread's nice value.
    int priority() const;

private:
    enum class InputState { None, Opening, Open };
    enum class Step { Continue, Starved, Idle };

    // player.cpp: thread and dispatch
    void run();
    void execute(const Command& c);
    bool executeSettings(const Command& c);
    bool executeModules(const Command& c);
    void ack(int command);
    void nack(int command, int code, const std::string& text = {});
    void setState(int state);
    void applyPriority(int priority);

    // player_input.cpp
    int openInput(const std::string& name, bool playWhenReady);
    void closeInput();
    void pollStream();
    // Moves what the stream has read into the decoder; returns the bytes.
    size_t feedFromStream();
    // More bytes than kMaxBytesWithoutFrame (and an ID3v2 tag at the start)
    // have gone into the decoder since its last frame.
    bool streamHoldsNoAudio() const { return m_bytesWithoutFrame > m_allowedWithoutFrame; }
    bool finishOpening(const int16_t* samples, size_t frames);
    void reportOpened();
    // Always: after open and seek. Changed: what differs from the last
    // report. Paced: the same, but each kind at most once per
    // kMinReportInterval, so decoding faster than real time does not flood
    // the receiver. In real time the values change once a second or so; a
    // report held back goes out with the next change, a pause or the end.
    enum class Report { Always, Changed, Paced };
    void reportPosition(Report when) { reportPosition(when, heardPosition()); }
    void reportPosition(Report when, off_t heard);
    void failInput(int code, const std::string& text);
    bool seek(int offset, int range);
    int play();
    void pause();
    void stop();
    Step playStep();
    void endOfStream();
    // Reports the end (state 3) once the device holds no more than
    // kEndNotice of the song; false while it holds more.
    bool announceEnd();
    void setQuality(int quality);
    // A ReplayGain environment setting `name` (upper case) := `value`; other
    // names are left alone.
    void setReplayGain(const std::string& name, int value);

    // player_output.cpp
    bool writeAudio(const int16_t* samples, size_t frames);
    // The position the listener hears: what was decoded less what the
    // device still holds, never before the song's (or seek's) start.
    off_t heardPosition() { return heardPosition(m_output ? m_output->delayFrames() : 0); }
    off_t heardPosition(size_t delayFrames) const;
    // Hands the tap the blocks heard by `heard`.
    void feedTap(off_t heard);
    // After a write: the tap and the position follow what is heard (the
    // device is asked for its delay once).
    void followHeard();
    void clearTap() { m_tapQueue.clear(); }
    // How long until the next tap block or reported value is heard: the
    // thread wakes then, between writes a device chunk apart.
    std::chrono::steady_clock::duration followDelay();
    // After the end of a song: positions and the tap follow the tail that
    // the device still plays; then the device goes idle.
    void followTail();
    void failOutput(int code, const std::string& text);
    void closeOutput();
    void setVolume(int balance, int pcmLevel, int masterLevel);
    // Hands the device the gains in force, where it takes them itself.
    void applyDeviceVolume();
    void postVolume(int code);
    void reportOutputDevices(int command);
    void postOutputDevices(); // on m_deviceLister
    // The output m_outputName names: an entry of the list last posted as
    // that list had it, other names as makeOutput() makes them.
    std::unique_ptr<OutputSink> makeNamedOutput(std::string& error);
    // Opens m_output for `format`; a device that fails, the system default
    // in its place (with an error notification). False when none opens.
    bool startOutput(const AudioFormat& format);
    // After the chosen device failed with `reason`: reports it and makes the
    // system default the output, when the chosen one was a device other
    // than the default. False (nothing done) otherwise.
    bool fallBackToDefault(int code, const std::string& reason);

    Notifier m_notifier;
    CommandQueue m_queue;
    std::atomic<pid_t> m_threadId{0};
    std::atomic<bool> m_quit{false};

    // Everything below belongs to the player thread.
    MpegDecoder m_decoder;
    std::unique_ptr<NetworkStream> m_stream;
    InputState m_input = InputState::None;
    std::string m_inputName;
    std::string m_inputPath; // local file behind m_inputName
    bool m_isStream = false;
    int m_reconnects = 0;           // of the stream in play
    uint64_t m_streamBytes = 0;     // fed to the decoder from the stream in play
    size_t m_bytesWithoutFrame = 0; // fed since the decoder's last frame
    size_t m_allowedWithoutFrame = kMaxBytesWithoutFrame; // and the stream's ID3v2 tag
    bool m_playWhenReady = false;
    bool m_atEnd = false;
    bool m_endPending = false; // decoded to the end, state 3 not reported yet
    int m_state = XA_PLAYER_STATE_STOPPED;
    std::vector<int16_t> m_held; // first frame of a stream, decoded while opening
    std::vector<uint8_t> m_readBuffer;
    StreamInfo m_info;
    off_t m_position = 0;     // output samples per channel, decoded so far
    off_t m_positionBase = 0; // where the song was opened or sought to
    long m_lastOffset = -1;
    long m_lastTimecode = -1;
    std::chrono::steady_clock::time_point m_lastOffsetReport, m_lastTimecodeReport;

    std::unique_ptr<OutputSink> m_output;
    std::string m_outputName = kDefaultOutput;
    bool m_outputPaused = false;
    bool m_tailPending = false; // the device still plays the end of a song
    // When the end of the song must have been heard: what the device held
    // at the end of decoding, from then, and kTailSlack. A device whose
    // delay never reaches 0 (a sound server counts its sink's own latency
    // in, also once the stream has run dry) is done by then.
    std::chrono::steady_clock::time_point m_tailDeadline;
    Levels m_levels;
    PitchShifter m_pitch;
    FeedbackTap m_tap;
    std::vector<int16_t> m_work, m_pitched;
    struct TapBlock {
        off_t end; // position after the block
        long rate;
        int channels;
        std::vector<int16_t> samples;
        size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
        off_t start() const { return end - static_cast<off_t>(frames()); }
    };
    std::deque<TapBlock> m_tapQueue;                     // decoded, not yet heard
    std::vector<std::vector<int16_t>> m_spareTapBuffers; // heard blocks' storage, for the next ones

    int m_range = kDefaultRange;
    int m_granularity = kDefaultGranularity;
    int m_mode = 0, m_debugLevel = 0, m_ports = 0;
    std::optional<XA_EqualizerInfo> m_equalizer;
    std::map<std::string, int> m_envIntegers;
    std::map<std::string, std::string> m_envStrings;

    std::mutex m_listedMutex;                  // guards m_listedDevices, written on m_deviceLister
    std::vector<OutputDevice> m_listedDevices; // the device list last posted

    std::thread m_deviceLister;  // reportOutputDevices(), joined before m_thread ends
    std::thread m_devicePreload; // openInput() loading the device outputs, joined likewise
    std::thread m_thread;        // last: starts after every member exists
};

} // namespace xaudio
