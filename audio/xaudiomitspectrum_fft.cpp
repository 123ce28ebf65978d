// Txaudiomitspectrum: the spectrum tap - the feedback module registered with
// the player, its sample handler (called on a decoder thread) and the
// program-wide analysers and spectra.
#include "xaudiomitspectrum.h"

#include "xaudioentrypoints.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr char FeedbackModuleName[] = "Visualisation";
constexpr char FeedbackTitle[] = "Vardeck Spectrum Analyzer";
constexpr int FeedbackTextSize = 256;
constexpr int FeedbackBlocksPerSecond = 40;

// Writes `value` as a zero-terminated, zero-padded 256-byte text.
void putText(unsigned char* at, const char* value) {
    std::memset(at, 0, FeedbackTextSize);
    std::strncpy(reinterpret_cast<char*>(at), value, FeedbackTextSize - 1);
}

int feedbackProbe(const char* name) {
    return name && std::strcmp(name, FeedbackModuleName) == 0 ? 0 : -1;
}

int feedbackQuery(void* answer, int code) {
    auto* bytes = static_cast<unsigned char*>(answer);
    switch (code) {
    case 1:
        putText(bytes + 8, FeedbackTitle);
        putText(bytes + 264, "Version 1");
        break;
    case 2: {
        const int32_t one = 1;
        std::memcpy(bytes, &one, sizeof one);
        break;
    }
    case 4:
        putText(bytes + 8, FeedbackTitle);
        putText(bytes + 264, "Sample feedback handler");
        break;
    default:
        break;
    }
    return 0;
}

int feedbackNothing() {
    return 0;
}

// Splits an interleaved block into what each analyser sees: the left
// channel and the right one, or, when only the left analyser is fed, the
// mono mix of the first two channels. A one-channel block goes to the left
// analyser as it is.
void splitChannels(const XA_FeedbackSamples& block, int count, bool both, int16_t* left,
                   int16_t* right) {
    const int channels = block.nb_channels;
    const int16_t* in = block.samples;
    if (channels <= 1) {
        std::copy(in, in + count, left);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const int16_t l = in[i * channels];
        const int16_t r = in[i * channels + 1];
        if (both) {
            left[i] = l;
            right[i] = r;
        } else {
            left[i] = static_cast<int16_t>((int(l) + int(r)) / 2);
        }
    }
}

// Appends the block's frames to the newest frames kept for the waveform.
void keepWaveform(XaudioSpectrumState& state, const XA_FeedbackSamples& block) {
    constexpr int Size = XaudioSpectrumState::WaveSamples;
    const int channels = block.nb_channels;
    const int frames = std::min<int>(block.nb_samples, Size);
    if (frames == 0)
        return;
    const int16_t* in = block.samples + (int(block.nb_samples) - frames) * channels;
    const int kept = std::min(state.waveCount, Size - frames);
    std::copy(state.waveLeft.end() - kept, state.waveLeft.end(),
              state.waveLeft.end() - kept - frames);
    std::copy(state.waveRight.end() - kept, state.waveRight.end(),
              state.waveRight.end() - kept - frames);
    int16_t* left = state.waveLeft.data() + Size - frames;
    int16_t* right = state.waveRight.data() + Size - frames;
    for (int i = 0; i < frames; ++i) {
        left[i] = in[i * channels];
        right[i] = in[i * channels + (channels > 1 ? 1 : 0)];
    }
    state.waveCount = kept + frames;
}

// Runs on the decoder's thread for every block of decoded samples: keeps
// the block for the next analysis, and its newest frames for the waveform.
int feedbackSamples(void*, const XA_FeedbackSamples* block) {
    if (!block || !block->samples || block->nb_channels == 0)
        return 0;
    XaudioSpectrumState& state = xaudioSpectrumState();
    std::lock_guard lock(state.mutex);
    keepWaveform(state, *block);
    if (!state.left || !state.setSamples || !state.getSpectrum)
        return 0;
    const int count = std::min<int>(block->nb_samples, XaudioSpectrumState::MaxSamples);
    state.blockBoth = block->nb_channels >= 2 && state.twoChannels && state.right;
    splitChannels(*block, count, state.blockBoth, state.blockLeft.data(), state.blockRight.data());
    state.blockCount = count;
    return 0;
}

// Analyses the kept block, if there is a new one (mutex held).
void analyseBlock(XaudioSpectrumState& state) {
    if (state.blockCount == 0 || !state.left || !state.setSamples || !state.getSpectrum)
        return;
    state.setSamples(state.left, state.blockLeft.data(), state.blockCount);
    state.getSpectrum(state.left, state.leftSpectrum.data(), XaudioSpectrumState::Bands);
    if (state.blockBoth && state.right) {
        state.setSamples(state.right, state.blockRight.data(), state.blockCount);
        state.getSpectrum(state.right, state.rightSpectrum.data(), XaudioSpectrumState::Bands);
    }
    state.blockCount = 0;
}

} // namespace

void Txaudiomitspectrum::clearSpectrum() {
    XaudioSpectrumState& state = xaudioSpectrumState();
    std::lock_guard lock(state.mutex);
    if (state.owner != this)
        return;
    state.leftSpectrum.fill(0);
    state.rightSpectrum.fill(0);
    state.waveLeft.fill(0);
    state.waveRight.fill(0);
    state.waveCount = 0;
    // A block still waiting for its analysis would bring the old sound back
    // at the next drawing.
    state.blockCount = 0;
}

XaudioSpectrumState& xaudioSpectrumState() {
    static XaudioSpectrumState state;
    return state;
}

extern "C" int xaudioFeedbackRegister(XA_FeedbackModule* module) {
    module->api_version = XA_API_VERSION;
    module->probe = &feedbackProbe;
    module->query = &feedbackQuery;
    for (auto& reserved : module->reserved)
        reserved = &feedbackNothing;
    module->sample_handler = &feedbackSamples;
    return 0;
}

bool Txaudiomitspectrum::loadfft(quint8 Stereo) {
    // Called only while a player runs; without one there is nothing to tap.
    if (!m_player)
        return false;
    XaudioSpectrumState& state = xaudioSpectrumState();
    {
        std::lock_guard lock(state.mutex);
        state.twoChannels = Stereo == 1;
    }

    const QByteArray registration =
        "function@" +
        QByteArray::number(reinterpret_cast<quintptr>(&xaudioFeedbackRegister), 16).toUpper();
    if (m_entry->control_message_send_S(m_player, XA_MSG_COMMAND_FEEDBACK_MODULE_REGISTER,
                                        registration.constData()) == 0) {
        m_entry->control_message_send_S(m_player, XA_MSG_SET_FEEDBACK_MODULE, FeedbackModuleName);
        m_entry->control_message_send_I(m_player, XA_MSG_SET_FEEDBACK_RATE,
                                        FeedbackBlocksPerSecond);
        m_entry->control_message_send_N(m_player, XA_MSG_COMMAND_FEEDBACK_START);
    }

    // Analysers of an earlier call are reused: the main window calls this on
    // every change of the player state.
    std::lock_guard lock(state.mutex);
    bool created = true;
    if (!state.left && m_entry->fft_analyzer_new(&state.left) != 0) {
        state.left = nullptr;
        created = false;
    }
    if (Stereo == 1 && !state.right && m_entry->fft_analyzer_new(&state.right) != 0) {
        state.right = nullptr;
        if (state.left)
            m_entry->fft_analyzer_delete(&state.left);
        state.left = nullptr;
        created = false;
    }
    return created;
}

bool Txaudiomitspectrum::unloadfft(quint8 Stereo) {
    if (!m_library)
        return false;
    XaudioSpectrumState& state = xaudioSpectrumState();
    std::lock_guard lock(state.mutex);
    bool released = m_entry->fft_analyzer_delete(&state.left) == 1;
    state.left = nullptr;
    if (Stereo == 1) {
        released = m_entry->fft_analyzer_delete(&state.right) == 1;
        state.right = nullptr;
    }
    return released;
}

void Txaudiomitspectrum::getspectrum() {
    std::array<quint8, XaudioSpectrumState::Bands> left;
    std::array<quint8, XaudioSpectrumState::Bands> right;
    {
        XaudioSpectrumState& state = xaudioSpectrumState();
        std::lock_guard lock(state.mutex);
        analyseBlock(state);
        left = state.leftSpectrum;
        right = state.rightSpectrum;
    }
    if (OnNotifyspectrum)
        OnNotifyspectrum(left.data(), right.data(), XaudioSpectrumState::Bands);
}

int Txaudiomitspectrum::getwaveform(qint16* left, qint16* right) {
    XaudioSpectrumState& state = xaudioSpectrumState();
    std::lock_guard lock(state.mutex);
    std::copy(state.waveLeft.begin(), state.waveLeft.end(), left);
    std::copy(state.waveRight.begin(), state.waveRight.end(), right);
    return state.waveCount;
}
