/*
 * Holds one demuxed idx/sub set and answers the library's questions about it. Load builds a time
 * line per language and selects the default language, or else the first one. PictureDueAt finds
 * the interval covering a time and decodes its unit only when that interval changes. CurrentNumber
 * and HandOut then report on that last lookup.
 */
#include "vobsub_set.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "idx_header.h"
#include "spu_decoder.h"

namespace pashti {

void CopyName(const std::string& name, char* buffer) {
  // One byte is kept for the terminator; when the name is cut and the next byte continues a
  // character, n steps back to that character's lead byte, dropping the whole character.
  size_t n = std::min(name.size(), kNameBufferSize - 1);
  // Step back over continuation bytes so a cut never splits a character.
  if (n < name.size()) {
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
}

// Reserving gives the buffer storage, so HandOut's data() is a real pointer even for an empty
// picture; Clear reserves again after freeing.
VobSubSet::VobSubSet() { handout_.reserve(4); }

void VobSubSet::Clear() {
  set_ = DemuxedSet();
  header_.clear();
  limit_ = {kMaxPictureSide, kMaxPictureSide};
  languages_.clear();
  current_ = nullptr;
  ResetCurrent();
  // The buffer of a large picture is let go with the set.
  handout_ = std::vector<uint8_t>();
  handout_.reserve(4);
}

void VobSubSet::ResetCurrent() {
  found_.reset();
  shown_ = false;
  decodedAt_.reset();
  decoded_.Reset();
  decodedOk_ = false;
}

void VobSubSet::StartNumbering(size_t pictures) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  const int64_t count = std::max<int64_t>(1, static_cast<int64_t>(std::min<size_t>(pictures, kMax)));
  // Each selection takes a range of at least one number; when it would pass the int32 maximum,
  // numbering restarts at 0. E.g. base 100 with 5 pictures uses 100..104, and the next starts at
  // 105.
  if (nextNumberBase_ > kMax - count) nextNumberBase_ = 0;
  numberBase_ = nextNumberBase_;
  nextNumberBase_ += count;
}

bool VobSubSet::Load(const std::string& pathWithoutExt) {
  Clear();
  DemuxedSet set = DemuxVobSub(pathWithoutExt);
  header_ = HeaderForDecoder(set.header);
  // No picture is made larger than the movie frame the set is for; a set
  // that gives no usable size leaves each picture its own extent.
  limit_ = SetSize(set.header).value_or(PictureSize{kMaxPictureSide, kMaxPictureSide});
  const bool forcedOnly = ForcedSubsOnly(set.header);
  int defaultIndex = -1;
  for (const DemuxedLanguage& d : set.languages) {
    Language lang;
    lang.index = d.index;
    lang.name = d.name;
    const auto picture = [&](size_t i) {
      const DemuxedPacket& p = d.packets[i];
      return TimedPicture{p.timestampMs, set.units[p.unit].timing, p.unit};
    };
    lang.timeline = PictureTimeline(d.packets.size(), picture, forcedOnly);
    // Only the first language marked as default counts.
    if (d.isDefault && defaultIndex < 0) defaultIndex = d.index;
    languages_.push_back(std::move(lang));
  }
  set_ = std::move(set);
  // With no languages, current_ stays null, so no picture is ever due.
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
  // Reselecting the same language keeps its lookup and numbers; an unknown index always resets and
  // takes a one-number range, since StartNumbering raises a count of 0 to 1.
  if (chosen == current_ && chosen != nullptr) return;
  current_ = chosen;
  ResetCurrent();
  StartNumbering(current_ ? current_->timeline.Size() : 0);
}

bool VobSubSet::PictureDueAt(int64_t ms) {
  // A time inside the last found interval is answered from the cache.
  if (found_ && ms >= dueStart_ && ms < dueEnd_) return shown_;
  found_ = current_ ? current_->timeline.Find(ms) : std::nullopt;
  shown_ = false;
  if (!found_) return false;
  const DueInterval& due = current_->timeline.Intervals()[*found_];
  dueStart_ = due.startMs;
  dueEnd_ = due.endMs;
  // Moving between times of one picture decodes it once, and a failed decode is remembered rather
  // than retried.
  if (decodedAt_ != found_) {
    decodedOk_ = decoded_.Decode(header_, set_.UnitBytes(due.source), limit_);
    decodedAt_ = found_;
  }
  shown_ = decodedOk_;
  return shown_;
}

int32_t VobSubSet::CurrentNumber() const {
  // E.g. base 105 and time line position 3 give number 108.
  return shown_ ? static_cast<int32_t>(numberBase_ + static_cast<int64_t>(*found_)) : -1;
}

const std::vector<DueInterval>& VobSubSet::CurrentTimes() const {
  static const std::vector<DueInterval> kNone;
  return current_ ? current_->timeline.Intervals() : kNone;
}

void VobSubSet::HandOut(uint8_t** pixels, int32_t* rect) {
  int32_t r[4] = {0, 0, 0, 0};
  if (shown_ && decodedOk_) {
    // Painted afresh from the decoded palette picture each time.
    handout_.resize(static_cast<size_t>(decoded_.Width()) * static_cast<size_t>(decoded_.Height()) * 4);
    decoded_.PaintInto(handout_.data());
    r[0] = decoded_.Left();
    r[1] = decoded_.Top();
    r[2] = decoded_.Left() + decoded_.Width();
    r[3] = decoded_.Top() + decoded_.Height();
  } else {
    handout_.clear();
  }
  // The pointer refers to handout_, which the next HandOut or Clear may reallocate.
  if (pixels != nullptr) *pixels = handout_.data();
  if (rect != nullptr) std::memcpy(rect, r, sizeof(r));
}

}  // namespace pashti
