/* The sound of a movie as 16 kHz mono signed 16-bit samples, decoded with
   FFmpeg piece by piece and handed to the caller as it comes, so that an
   hour of sound never sits in memory. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AudioTrackInfo {
  int64_t DurationMs; /* the container's length, 0 when unknown */
  double FrameRate;   /* the first video stream's rate, 0 when none */
} AudioTrackInfo;

enum AudioTrackResult {
  AUDIO_TRACK_DONE = 0,       /* every sample was handed on */
  AUDIO_TRACK_NO_SOUND = 1,   /* the file has no audio stream */
  AUDIO_TRACK_UNREADABLE = 2, /* the file cannot be opened or its sound decoded */
  AUDIO_TRACK_STOPPED = 3     /* the caller asked to stop */
};

/* Receives samples (count of them, at 16000 Hz, one channel) and the share
   of the movie decoded so far, 0 to 1. Returns nonzero to stop decoding. */
typedef int (*AudioChunkFn)(void* user, const int16_t* samples, size_t count, double progress);

/* Opens path, fills info (may be null) and decodes its first audio stream
   (the one FFmpeg calls best) to the end. On AUDIO_TRACK_NO_SOUND and
   AUDIO_TRACK_UNREADABLE a NUL-terminated reason is written into error
   (errorSize bytes, may be 0). */
int AudioTrackDecode(const char* path, AudioChunkFn onChunk, void* user, AudioTrackInfo* info, char* error,
                     size_t errorSize);

#ifdef __cplusplus
}
#endif
