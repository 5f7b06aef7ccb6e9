// The current idx/sub set behind the library's C functions: its languages,
// the time line of the chosen language, and the picture due now, read from
// the .sub and decoded once when it becomes current, and handed out fresh on
// every request.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bgra_picture.h"
#include "idx_header.h"
#include "picture_timeline.h"
#include "spu_decoder.h"
#include "vobsub_demux.h"

namespace pashti {

inline constexpr char kNotDetected[] = "(Not detected)";
inline constexpr size_t kNameBufferSize = 256;

// Copies name into a 256-byte buffer, NUL-terminated, cut to at most 255
// bytes without splitting a UTF-8 character.
void CopyName(const std::string& name, char* buffer);

class VobSubSet {
 public:
  VobSubSet();

  // Replaces the current set; false (and no languages) when the pair cannot be read.
  bool Load(const std::string& pathWithoutExt);
  void Clear();

  // Highest language index to ask for; -1 when there is none.
  int HighestLanguageIndex() const;
  // The language's name, or "(Not detected)" for an index without a stream.
  std::string LanguageName(int index) const;
  // Later pictures come from that language; an index without a stream shows none.
  void SelectLanguage(int index);

  // True while a picture of the current language is due at ms.
  bool PictureDueAt(int64_t ms);
  // Number of the picture found by the last PictureDueAt; -1 when none was.
  // Numbers are never reused by a later set or language.
  int32_t CurrentNumber() const;
  // A fresh copy of the current picture and its rectangle (Left, Top,
  // Right, Bottom); an empty picture when none is due.
  void HandOut(uint8_t** pixels, int32_t* rect);
  // When the current language's pictures are due, in time order; none when
  // no language with a stream is chosen.
  const std::vector<DueInterval>& CurrentTimes() const;

 private:
  struct Language {
    int index = 0;
    std::string name;
    PictureTimeline timeline;  // sources: units of set_
  };

  const Language* FindLanguage(int index) const;
  void ResetCurrent();
  void StartNumbering(size_t pictures);

  DemuxedSet set_;      // the units and the open .sub
  std::string header_;  // the idx header as the decoder takes it
  PictureSize limit_{kMaxPictureSide, kMaxPictureSide};  // the largest picture made
  std::vector<Language> languages_;
  const Language* current_ = nullptr;

  // The picture found by the last lookup (position in the time line).
  std::optional<size_t> found_;
  int64_t dueStart_ = 0, dueEnd_ = 0;
  bool shown_ = false;

  // One decoded picture, kept while it stays current.
  std::optional<size_t> decodedAt_;
  DecodedSpu decoded_;
  bool decodedOk_ = false;

  std::vector<uint8_t> handout_;
  int64_t numberBase_ = 0;
  int64_t nextNumberBase_ = 0;
};

}  // namespace pashti
