// The libraries under the movie engine write to the terminal on their own:
// FFmpeg its warnings and notes whenever its calls run without the engine's
// logging, ALSA every step of a failed look for a sound card. The library
// keeps FFmpeg to its errors and ALSA to itself (the engine, whose messages
// are off, falls back to no sound by itself). Set when the library is
// loaded, before any call of the process into either.
#include <cstdarg>

extern "C" {
#include <libavutil/log.h>
#ifdef QV_HAVE_ALSA
#include <alsa/error.h>
#endif
}

namespace {

#ifdef QV_HAVE_ALSA
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

struct QuietLibraries {
  QuietLibraries() {
    av_log_set_level(AV_LOG_ERROR);
#ifdef QV_HAVE_ALSA
    snd_lib_error_set_handler(&IgnoreAlsaMessage);
#endif
  }
};

const QuietLibraries quietLibraries;

}  // namespace
