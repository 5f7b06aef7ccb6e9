/*
 * Turns 16-bit samples into the speech track. Feed collects samples into whole bins across calls,
 * with a partial bin waiting in pending_. Each full bin goes to the WebRTC voice-activity detector
 * and adds one speech flag and one level. Vad owns the detector handle and frees it when
 * destroyed.
 */
#include "speech_track.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "webrtc_vad_api.h"

namespace {

// Mean power of one bin in dB; silence is 0 dB, full scale about 90.
float LevelDb(const int16_t* bin) {
  double sum = 0;
  for (size_t i = 0; i < kSamplesPerBin; ++i) sum += static_cast<double>(bin[i]) * bin[i];
  // The +1 keeps the logarithm finite, so an all-zero bin gives 0 dB.
  return static_cast<float>(10 * std::log10(sum / kSamplesPerBin + 1));
}

}  // namespace

struct SpeechDetector::Vad {
  VadInst* handle = nullptr;
  ~Vad() {
    if (handle) WebRtcVad_Free(handle);
  }
};

SpeechDetector::SpeechDetector(int mode) : vad_(std::make_unique<Vad>()) {
  vad_->handle = WebRtcVad_Create();
  if (!vad_->handle || WebRtcVad_Init(vad_->handle) != 0 || WebRtcVad_set_mode(vad_->handle, mode) != 0)
    throw std::runtime_error("the voice-activity detector cannot be started");
}

SpeechDetector::~SpeechDetector() = default;

void SpeechDetector::Feed(const int16_t* samples, size_t count) {
  while (count > 0) {
    // Takes only as many samples as complete the pending bin.
    const size_t take = std::min(count, kSamplesPerBin - pendingCount_);
    std::copy(samples, samples + take, pending_ + pendingCount_);
    pendingCount_ += take;
    samples += take;
    count -= take;
    if (pendingCount_ == kSamplesPerBin) {
      const int voiced = WebRtcVad_Process(vad_->handle, kSpeechSampleRate, pending_, kSamplesPerBin);
      // Any result but 1, an error included, counts as no speech.
      track_.Speech.push_back(voiced == 1 ? 1 : 0);
      track_.LevelDb.push_back(LevelDb(pending_));
      pendingCount_ = 0;
    }
  }
}
