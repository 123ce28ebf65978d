// The media fixtures and what their encoders were asked to write.
#pragma once

#include <string>

namespace vardeck::test {

struct FixtureExpectation {
    const char* file;
    int analyze; // Analyze's result without an error handler
    int version, layer, sampleRate, bitRate, mode;
    bool errorProt, copyright;
    int duration; // seconds, as the analysis counts them
    int firstFramePos;
};

// Files of make-fixtures.sh (sines of 1.5 s; Layer I: silent frames).
inline const FixtureExpectation fixtureExpectations[] = {
    {"mpeg1_44k_128k_stereo.mp3", 0, 1, 3, 44100, 128, 0, false, false, 1, 0},
    {"mpeg1_44k_128k_stereo_noinfo.mp3", 0, 1, 3, 44100, 128, 0, false, false, 1, 0},
    {"mpeg1_48k_192k_joint_crc.mp3", 0, 1, 3, 48000, 192, 1, true, false, 1, 0},
    {"mpeg1_32k_64k_mono.mp3", 0, 1, 3, 32000, 64, 3, false, false, 1, 0},
    {"mpeg2_24k_32k_stereo.mp3", 0, 2, 3, 24000, 32, 0, false, false, 1, 0},
    {"mpeg2_22k_64k_mono_crc.mp3", 0, 2, 3, 22050, 64, 3, true, false, 1, 0},
    {"mpeg2_16k_24k_mono.mp3", 0, 2, 3, 16000, 24, 3, false, false, 1, 0},
    {"mpeg25_11k_16k_mono.mp3", 0, 3, 3, 11025, 16, 3, false, false, 1, 0},
    {"mpeg25_8k_8k_mono_crc.mp3", 0, 3, 3, 8000, 8, 3, true, false, 1, 0},
    // Xing frame counts: 1.5 s plus the encoder's delay and padding round to 2.
    {"mpeg1_44k_vbr_joint_xing.mp3", 0, 1, 3, 44100, -1, 1, false, false, 2, 0},
    {"mpeg2_22k_vbr_mono_xing.mp3", 0, 2, 3, 22050, -1, 3, false, false, 2, 0},
    {"mpeg1_44k_128k_stereo_tagged.mp3", 0, 1, 3, 44100, 128, 0, false, false, 1, 0},
    {"mpeg1_44k_192k_stereo.mp2", 0, 1, 2, 44100, 192, 0, false, false, 1, 0},
    {"mpeg1_48k_96k_mono_crc.mp2", 0, 1, 2, 48000, 96, 3, true, false, 1, 0},
    {"mpeg2_22k_64k_dual_copyright.mp2", 0, 2, 2, 22050, 64, 2, false, true, 1, 0},
    {"mpeg1_44k_384k_stereo.mp1", 0, 1, 1, 44100, 384, 0, false, false, 0, 0},
    {"mpeg1_48k_128k_mono.mp1", 0, 1, 1, 48000, 128, 3, false, false, 0, 0},
    {"mpeg2_22k_64k_joint.mp1", 0, 2, 1, 22050, 64, 1, false, false, 0, 0},
    {"junk1000_mpeg1_44k_128k_stereo.mp3", 0, 1, 3, 44100, 128, 0, false, false, 1, 1000},
    {"falsesync10_junk1000_mpeg1_44k_128k_stereo.mp3", 0, 1, 3, 44100, 128, 0, false, false, 1,
     1000},
    // No acceptable pair of headers.
    {"mpeg1_44k_free_stereo.mp2", -1, 0, 0, 0, 0, 0, false, false, 0, -2},
    {"mpeg1_48k_128k_single_frame.mp1", -1, 0, 0, 0, 0, 0, false, false, 0, -2},
    {"junk_only.mp3", -1, 0, 0, 0, 0, 0, false, false, 0, -2},
    // Five bytes or fewer: accepted with a reset record.
    {"empty.mp3", 0, 0, 0, 0, 0, 0, false, false, 0, 0},
    {"five_bytes.mp3", 0, 0, 0, 0, 0, 0, false, false, 0, 0},
};

} // namespace vardeck::test
