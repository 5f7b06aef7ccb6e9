#include "vobsub_set.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "idx_header.h"
#include "spu_decoder.h"

namespace pashti {

void CopyName(const std::string& name, char* buffer) {
  size_t n = std::min(name.size(), kNameBufferSize - 1);
  // Step back over continuation bytes so a cut never splits a character.
  if (n < name.size()) {
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
}

VobSubSet::VobSubSet() { handout_.reserve(4); }

void VobSubSet::Clear() {
  header_.clear();
  languages_.clear();
  current_ = nullptr;
  ResetCurrent();
}

void VobSubSet::ResetCurrent() {
  found_.reset();
  shown_ = false;
  decodedAt_.reset();
  decoded_.reset();
}

void VobSubSet::StartNumbering(size_t pictures) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  const int64_t count = std::max<int64_t>(1, static_cast<int64_t>(std::min<size_t>(pictures, kMax)));
  if (nextNumberBase_ > kMax - count) nextNumberBase_ = 0;
  numberBase_ = nextNumberBase_;
  nextNumberBase_ += count;
}

bool VobSubSet::Load(const std::string& pathWithoutExt) {
  Clear();
  DemuxedSet set = DemuxVobSub(pathWithoutExt);
  header_ = std::move(set.header);
  const bool forcedOnly = ForcedSubsOnly(header_);
  int defaultIndex = -1;
  for (DemuxedLanguage& d : set.languages) {
    Language lang;
    lang.index = d.index;
    lang.name = std::move(d.name);
    std::vector<TimedPicture> timed;
    for (SpuPacket& p : d.packets) {
      const auto timing = ReadSpuTiming(p.data->data(), p.data->size());
      if (!timing) continue;  // no usable control sequence: never shown
      timed.push_back({p.timestampMs, *timing, lang.packets.size()});
      lang.packets.push_back(std::move(p.data));
    }
    lang.timeline = PictureTimeline(timed, forcedOnly);
    if (d.isDefault && defaultIndex < 0) defaultIndex = d.index;
    languages_.push_back(std::move(lang));
  }
  if (languages_.empty()) return false;
  SelectLanguage(defaultIndex >= 0 ? defaultIndex : languages_.front().index);
  return true;
}

int VobSubSet::HighestLanguageIndex() const {
  int highest = -1;
  for (const Language& l : languages_) highest = std::max(highest, l.index);
  return highest;
}

const VobSubSet::Language* VobSubSet::FindLanguage(int index) const {
  for (const Language& l : languages_) {
    if (l.index == index) return &l;
  }
  return nullptr;
}

std::string VobSubSet::LanguageName(int index) const {
  const Language* l = FindLanguage(index);
  return l ? l->name : kNotDetected;
}

void VobSubSet::SelectLanguage(int index) {
  const Language* chosen = FindLanguage(index);
  if (chosen == current_ && chosen != nullptr) return;
  current_ = chosen;
  ResetCurrent();
  StartNumbering(current_ ? current_->timeline.Size() : 0);
}

bool VobSubSet::PictureDueAt(int64_t ms) {
  if (found_ && ms >= dueStart_ && ms < dueEnd_) return shown_;
  found_ = current_ ? current_->timeline.Find(ms) : std::nullopt;
  shown_ = false;
  if (!found_) return false;
  const DueInterval& due = current_->timeline.Intervals()[*found_];
  dueStart_ = due.startMs;
  dueEnd_ = due.endMs;
  if (decodedAt_ != found_) {
    decoded_ = DecodeSpu(header_, *current_->packets[due.source]);
    decodedAt_ = found_;
  }
  shown_ = decoded_.has_value();
  return shown_;
}

int32_t VobSubSet::CurrentNumber() const {
  return shown_ ? static_cast<int32_t>(numberBase_ + static_cast<int64_t>(*found_)) : -1;
}

void VobSubSet::HandOut(uint8_t** pixels, int32_t* rect) {
  int32_t r[4] = {0, 0, 0, 0};
  if (shown_ && decoded_) {
    handout_.assign(decoded_->pixels.begin(), decoded_->pixels.end());
    r[0] = decoded_->left;
    r[1] = decoded_->top;
    r[2] = decoded_->left + decoded_->width;
    r[3] = decoded_->top + decoded_->height;
  } else {
    handout_.clear();
  }
  if (pixels != nullptr) *pixels = handout_.data();
  if (rect != nullptr) std::memcpy(rect, r, sizeof(r));
}

}  // namespace pashti
