#include "audio_track.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include "ffmpeg_ptr.h"

namespace {

constexpr int kOutRate = 16000;
// Sound starting further than this from the first picture is taken for a
// broken or wrapped clock: its samples are handed on as they come.
constexpr double kLongestShiftSeconds = 60;

struct ResamplerFree {
  void operator()(SwrContext* s) const { swr_free(&s); }
};
using ffmpeg_ptr::Frame;
using Resampler = std::unique_ptr<SwrContext, ResamplerFree>;

int Fail(int result, const std::string& reason, char* error, size_t errorSize) {
  if (error && errorSize > 0) std::snprintf(error, errorSize, "%s", reason.c_str());
  return result;
}

std::string FfmpegError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Seconds from the first picture to the first sound on the container's
// clock: negative when the sound starts first (an AAC encoder's lead-in),
// positive when the picture does. 0 without a picture or a usable clock.
double SoundAfterPicture(const AVStream* sound, const AVStream* picture) {
  if (!picture || sound->start_time == AV_NOPTS_VALUE || picture->start_time == AV_NOPTS_VALUE) return 0;
  const double shift = static_cast<double>(sound->start_time) * av_q2d(sound->time_base) -
                       static_cast<double>(picture->start_time) * av_q2d(picture->time_base);
  return std::isfinite(shift) && std::abs(shift) <= kLongestShiftSeconds ? shift : 0;
}

// Turns decoded frames into 16 kHz mono samples and hands them on, timed
// from the first picture as the player counts: sound before it is dropped,
// a picture that starts first gets silence until the sound does.
class Sink {
 public:
  Sink(AudioChunkFn onChunk, void* user, double soundAfterPicture) : onChunk_(onChunk), user_(user) {
    const auto samples = static_cast<int64_t>(std::llround(std::abs(soundAfterPicture) * kOutRate));
    (soundAfterPicture > 0 ? silence_ : drop_) = samples;
  }

  // Sets the converter up for the decoder's layout, rate and format (again
  // when they change mid-stream). False when FFmpeg refuses.
  bool Prepare(const AVFrame* frame) {
    if (swr_ && frame->sample_rate == inRate_ && frame->format == inFormat_ &&
        av_channel_layout_compare(&frame->ch_layout, &inLayout_) == 0)
      return true;
    Flush(0);
    SwrContext* s = nullptr;
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    if (swr_alloc_set_opts2(&s, &mono, AV_SAMPLE_FMT_S16, kOutRate, const_cast<AVChannelLayout*>(&frame->ch_layout),
                            static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr) < 0)
      return false;
    swr_.reset(s);
    if (swr_init(swr_.get()) < 0) return false;
    av_channel_layout_uninit(&inLayout_);
    if (av_channel_layout_copy(&inLayout_, &frame->ch_layout) < 0) return false;
    inRate_ = frame->sample_rate;
    inFormat_ = frame->format;
    return true;
  }

  // False when the caller asked to stop.
  bool Put(const AVFrame* frame, double progress) {
    const int room = swr_get_out_samples(swr_.get(), frame->nb_samples);
    if (room <= 0) return true;
    Reserve(room);
    uint8_t* out = reinterpret_cast<uint8_t*>(buffer_.get());
    const int made = swr_convert(swr_.get(), &out, room, const_cast<const uint8_t**>(frame->extended_data),
                                 frame->nb_samples);
    return made <= 0 || Hand(buffer_.get(), static_cast<size_t>(made), progress);
  }

  // Hands on what the converter still holds.
  bool Flush(double progress) {
    if (!swr_) return true;
    const int room = swr_get_out_samples(swr_.get(), 0);
    if (room <= 0) return true;
    Reserve(room);
    uint8_t* out = reinterpret_cast<uint8_t*>(buffer_.get());
    const int made = swr_convert(swr_.get(), &out, room, nullptr, 0);
    return made <= 0 || Hand(buffer_.get(), static_cast<size_t>(made), progress);
  }

  ~Sink() { av_channel_layout_uninit(&inLayout_); }

 private:
  // Hands samples on after the silence still owed, leaving out those still
  // to drop. False when the caller asked to stop.
  bool Hand(const int16_t* samples, size_t count, double progress) {
    if (silence_ > 0) {
      const std::vector<int16_t> quiet(static_cast<size_t>(std::min<int64_t>(silence_, kOutRate)), 0);
      while (silence_ > 0) {
        const size_t now = static_cast<size_t>(std::min<int64_t>(silence_, static_cast<int64_t>(quiet.size())));
        silence_ -= static_cast<int64_t>(now);
        if (onChunk_(user_, quiet.data(), now, progress) != 0) return false;
      }
    }
    const size_t dropped = static_cast<size_t>(std::min<int64_t>(drop_, static_cast<int64_t>(count)));
    drop_ -= static_cast<int64_t>(dropped);
    if (dropped == count) return true;
    return onChunk_(user_, samples + dropped, count - dropped, progress) == 0;
  }

  void Reserve(int samples) {
    if (samples <= capacity_) return;
    buffer_.reset(new int16_t[static_cast<size_t>(samples)]);
    capacity_ = samples;
  }

  AudioChunkFn onChunk_;
  void* user_;
  Resampler swr_;
  AVChannelLayout inLayout_{};
  int inRate_ = 0;
  int inFormat_ = -1;
  std::unique_ptr<int16_t[]> buffer_;
  int capacity_ = 0;
  int64_t silence_ = 0;  // samples of silence still to hand on first
  int64_t drop_ = 0;     // samples still to leave out
};

}  // namespace

extern "C" int AudioTrackDecode(const char* path, AudioChunkFn onChunk, void* user, AudioTrackInfo* info,
                                char* error, size_t errorSize) {
  if (info) *info = AudioTrackInfo{0, 0};
  AVFormatContext* raw = nullptr;
  int rc = avformat_open_input(&raw, path, nullptr, nullptr);
  if (rc < 0) return Fail(AUDIO_TRACK_UNREADABLE, "cannot open the movie: " + FfmpegError(rc), error, errorSize);
  ffmpeg_ptr::FormatInput input(raw);
  if ((rc = avformat_find_stream_info(input.get(), nullptr)) < 0)
    return Fail(AUDIO_TRACK_UNREADABLE, "cannot read the movie: " + FfmpegError(rc), error, errorSize);

  const int64_t durationMs = input->duration > 0 ? input->duration / (AV_TIME_BASE / 1000) : 0;
  const int video = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (info) {
    info->DurationMs = durationMs;
    if (video >= 0) {
      AVRational r = input->streams[video]->avg_frame_rate;
      if (r.num <= 0 || r.den <= 0) r = input->streams[video]->r_frame_rate;
      if (r.num > 0 && r.den > 0) info->FrameRate = av_q2d(r);
    }
  }

  const AVCodec* codec = nullptr;
  const int audio = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  if (audio == AVERROR_STREAM_NOT_FOUND) return Fail(AUDIO_TRACK_NO_SOUND, "the movie has no sound", error, errorSize);
  if (audio < 0 || !codec)
    return Fail(AUDIO_TRACK_UNREADABLE, "no decoder for the movie's sound", error, errorSize);
  // Only the sound is read further: the demuxer skips every other packet.
  for (unsigned i = 0; i < input->nb_streams; ++i)
    input->streams[i]->discard = static_cast<int>(i) == audio ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
  AVStream* stream = input->streams[audio];

  ffmpeg_ptr::CodecContext decoder(avcodec_alloc_context3(codec));
  if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0 ||
      avcodec_open2(decoder.get(), codec, nullptr) < 0)
    return Fail(AUDIO_TRACK_UNREADABLE, "cannot start the decoder of the movie's sound", error, errorSize);

  ffmpeg_ptr::Packet packet(av_packet_alloc());
  Frame frame(av_frame_alloc());
  if (!packet || !frame) return Fail(AUDIO_TRACK_UNREADABLE, "out of memory", error, errorSize);
  Sink sink(onChunk, user, SoundAfterPicture(stream, video >= 0 ? input->streams[video] : nullptr));
  const double streamStart = stream->start_time != AV_NOPTS_VALUE ? stream->start_time * av_q2d(stream->time_base) : 0;
  double progress = 0;
  int decoded = 0;

  // Drains every frame the decoder has; false when the caller stops.
  auto drain = [&]() -> int {
    for (;;) {
      const int r = avcodec_receive_frame(decoder.get(), frame.get());
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return AUDIO_TRACK_DONE;
      if (r < 0) return AUDIO_TRACK_DONE;  // a damaged frame is skipped
      if (frame->pts != AV_NOPTS_VALUE && durationMs > 0)
        progress = std::min(1.0, std::max(0.0, (frame->pts * av_q2d(stream->time_base) - streamStart) * 1000 / durationMs));
      if (!sink.Prepare(frame.get())) return AUDIO_TRACK_UNREADABLE;
      ++decoded;
      const bool go = sink.Put(frame.get(), progress);
      av_frame_unref(frame.get());
      if (!go) return AUDIO_TRACK_STOPPED;
    }
  };

  while ((rc = av_read_frame(input.get(), packet.get())) >= 0) {
    if (packet->stream_index == audio) avcodec_send_packet(decoder.get(), packet.get());
    av_packet_unref(packet.get());
    const int r = drain();
    if (r == AUDIO_TRACK_STOPPED) return r;
    if (r != AUDIO_TRACK_DONE) return Fail(r, "cannot convert the movie's sound", error, errorSize);
  }
  avcodec_send_packet(decoder.get(), nullptr);
  const int r = drain();
  if (r == AUDIO_TRACK_STOPPED) return r;
  if (r != AUDIO_TRACK_DONE) return Fail(r, "cannot convert the movie's sound", error, errorSize);
  if (decoded == 0) return Fail(AUDIO_TRACK_UNREADABLE, "the movie's sound cannot be decoded", error, errorSize);
  if (!sink.Flush(1.0)) return AUDIO_TRACK_STOPPED;
  return AUDIO_TRACK_DONE;
}
