// The speech track of a movie: for every 10 ms of its sound, whether someone
// speaks, as WebRTC's voice-activity detector finds it in 16 kHz mono
// samples, and how loud the sound is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

inline constexpr int kSpeechBinMs = 10;
inline constexpr int kSpeechSampleRate = 16000;
inline constexpr size_t kSamplesPerBin = kSpeechSampleRate / 1000 * kSpeechBinMs;  // 160

struct SpeechTrack {
  // Bin i covers [i x 10 ms, (i + 1) x 10 ms) of the movie: 1 speech, 0 not.
  std::vector<uint8_t> Speech;
  // The bins' mean power in dB (of 16-bit samples); empty when only the
  // detector's verdicts are known. Speech onsets are placed more precisely
  // with it: the detector marks a soft start late.
  std::vector<float> LevelDb;
  int64_t LengthMs() const { return static_cast<int64_t>(Speech.size()) * kSpeechBinMs; }
};

// Feeds samples in pieces of any size and collects the track; a last piece
// shorter than one bin is dropped.
class SpeechDetector {
 public:
  // mode: the detector's aggressiveness, 0 to 3. Throws std::runtime_error
  // when the detector cannot be made.
  explicit SpeechDetector(int mode = 3);
  ~SpeechDetector();
  SpeechDetector(const SpeechDetector&) = delete;
  SpeechDetector& operator=(const SpeechDetector&) = delete;

  void Feed(const int16_t* samples, size_t count);
  const SpeechTrack& Track() const { return track_; }
  SpeechTrack TakeTrack() { return std::move(track_); }

 private:
  struct Vad;
  std::unique_ptr<Vad> vad_;
  int16_t pending_[kSamplesPerBin];
  size_t pendingCount_ = 0;
  SpeechTrack track_;
};
