// The voice-activity detector of the WebRTC audio-processing library
// (libwebrtc_audio_processing.so.1). Debian's development package ships no
// header for it, so its C functions are declared here as the library
// exports them.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

typedef struct WebRtcVadInst VadInst;

// A new detector, or null when out of memory; freed by WebRtcVad_Free.
VadInst* WebRtcVad_Create(void);
void WebRtcVad_Free(VadInst* handle);
// 0 on success, -1 on a null handle.
int WebRtcVad_Init(VadInst* handle);
// Aggressiveness 0 (least) to 3 (most); 0 on success, -1 otherwise.
int WebRtcVad_set_mode(VadInst* handle, int mode);
// One frame of 10, 20 or 30 ms at fs 8000, 16000, 32000 or 48000 Hz:
// 1 speech, 0 none, -1 an invalid argument.
int WebRtcVad_Process(VadInst* handle, int fs, const int16_t* audio_frame, size_t frame_length);

}
