// MPEG audio frame headers and the Xing header: bytes in, record fields out.
#pragma once

#include "media/mpegaudio.h"

#include <cstdint>

namespace vardeck::media {

// Decodes the candidate header `header` (four file bytes, big-endian) into
// `record`'s Version, Layer, SampleRate, BitRate, Mode, Copyright, Original,
// ErrorProt, Padding, FrameLength and Duration.
//
//   AAAAAAAA AAABBCCD EEEEFFGH IIJJKLMM
//   A sync (11 ones)  B version (00 2.5, 01 reserved, 10 2, 11 1)
//   C layer (11 I, 10 II, 01 III)  D protection (0 = CRC follows)
//   E bit-rate index  F sample-rate index  G padding  H private
//   I channel mode  J mode extension  K copyright  L original  M emphasis
//
// `fileSize` is the real size of the file (it may exceed FileLength's
// range); Duration = fileSize * 8 / (BitRate * 1000), clamped to 65535.
// Returns IsValid of the record afterwards, so FileLength and FileDate must
// already be set.
bool decodeFrameHeader(uint32_t header, int64_t fileSize, TMPEGAudioRecord& record);

// True when the record describes a usable song (see TMPEGAudio::IsValid).
bool isValidRecord(const TMPEGAudioRecord& record);

// Samples in one frame of the record's version and layer (0 when unknown).
int samplesPerFrame(const TMPEGAudioRecord& record);

// Where a Xing header sits after the frame start: behind the side
// information of the record's version and channel mode.
int xingOffset(const TMPEGAudioRecord& record);

// Applies the 116 bytes that follow the "Xing" mark (flags, then frame
// count, byte count, table and quality, each present when its flag is set):
// BitRate -1, Duration from the frame count, FrameLength as the average.
// Returns false when the frame count is missing or 0 (the record then has
// BitRate -1 and Duration 0).
bool applyXingHeader(const uint8_t (&afterMark)[116], int64_t fileSize, TMPEGAudioRecord& record);

} // namespace vardeck::media
