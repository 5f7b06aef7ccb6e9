#include "speech_track.h"

#include <algorithm>
#include <stdexcept>

#include "webrtc_vad_api.h"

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
    const size_t take = std::min(count, kSamplesPerBin - pendingCount_);
    std::copy(samples, samples + take, pending_ + pendingCount_);
    pendingCount_ += take;
    samples += take;
    count -= take;
    if (pendingCount_ == kSamplesPerBin) {
      const int voiced = WebRtcVad_Process(vad_->handle, kSpeechSampleRate, pending_, kSamplesPerBin);
      track_.Speech.push_back(voiced == 1 ? 1 : 0);
      pendingCount_ = 0;
    }
  }
}
