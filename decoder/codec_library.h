// libmpg123, libsyn123 and FFTW, loaded by the first song (or the first
// spectrum analyser) rather than with the decoder library: a player started
// without a song needs none of them.
#pragma once

#include <fftw3.h>
#include <mpg123.h>
#include <syn123.h>

#include <string>

namespace xaudio {

// The entry points called, each named and typed as in its header (where a
// header maps a name to another symbol, as mpg123_param to mpg123_param2,
// the member and the symbol looked up follow it).
// clang-format off
#define XA_CODEC_FUNCTIONS(X) \
    X(mpg123_new) X(mpg123_delete) X(mpg123_replace_reader_handle) X(mpg123_param) \
    X(mpg123_format_none) \
    X(mpg123_rates) X(mpg123_format) X(mpg123_getformat) X(mpg123_open_handle) X(mpg123_open_feed) \
    X(mpg123_strerror) X(mpg123_feed) X(mpg123_close) X(mpg123_decode_frame) X(mpg123_info) \
    X(mpg123_length) X(mpg123_tell) X(mpg123_seek) X(mpg123_reset_eq) X(mpg123_eq) X(mpg123_volume) \
    X(mpg123_getvolume) \
    X(syn123_new) X(syn123_del) X(syn123_setup_resample) X(syn123_resample_maxincount) \
    X(syn123_resample_count) X(syn123_resample) \
    X(fftwf_alloc_real) X(fftwf_alloc_complex) X(fftwf_plan_dft_r2c_1d) X(fftwf_free) \
    X(fftwf_destroy_plan) X(fftwf_execute)
// clang-format on

struct CodecLibrary {
#define XA_CODEC_MEMBER(function) decltype(&::function) function;
    XA_CODEC_FUNCTIONS(XA_CODEC_MEMBER)
#undef XA_CODEC_MEMBER
};

// Loads the three libraries once (thread-safe). Null when one cannot be
// loaded or lacks an entry point; `why` then says what failed.
const CodecLibrary* codecLibrary(std::string* why = nullptr);

// The loaded libraries, for code that runs only once codecLibrary() has
// succeeded (a decoder's handle, an analyser or a resampler made).
inline const CodecLibrary& loadedCodecs() {
    return *codecLibrary();
}

} // namespace xaudio
