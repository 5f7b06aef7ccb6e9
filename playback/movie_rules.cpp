/*
 * Decides which movie commands are enabled from four flags, and holds the open dialog's filters as
 * captions with the endings each one shows. The filter table is built on first use and read by
 * index; an index out of range gives an empty caption or no match.
 */
#include "movie_rules.h"

#include <array>
#include <initializer_list>

MovieCommandStates CommandStatesFor(bool hasMovie, bool running, int32_t movieLength,
                                    bool bitmapMode) {
  MovieCommandStates s;
  s.PlayFile = true;
  s.Play = hasMovie && !running;
  s.Pause = hasMovie && running;
  s.Stop = hasMovie && running;
  s.View = hasMovie && running;
  // Continued Play File is enabled whenever the movie length is nonzero, whether or not the movie
  // runs.
  s.ContinuedPlayFile = movieLength != 0;
  s.ChangeSubtitleLanguage = bitmapMode;
  return s;
}

namespace {

struct MovieFilter {
  std::string_view Caption;
  std::initializer_list<std::string_view> Endings;
};

// The last filter's single empty ending matches every file name, so "All files (*)" accepts any
// file.
const std::array<MovieFilter, kMovieFilterCount>& Filters() {
  static const std::array<MovieFilter, kMovieFilterCount> filters = {{
      {"DivX Movie(*.avi)", {".avi"}},
      {"VCD Movie(*.mpg,*.mpeg)", {".mpg", ".mpeg"}},
      {"All Movie files(*.avi,*.mpg,*.mpeg,*.mkv,*.mp4,*.m4v,*.mov,*.webm,*.ogv,*.wmv,*.flv,*.ts,*.m2ts)",
       {".avi", ".mpg", ".mpeg", ".mkv", ".mp4", ".m4v", ".mov", ".webm", ".ogv", ".wmv", ".flv", ".ts", ".m2ts"}},
      {"All files (*)", {""}},
  }};
  return filters;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  const std::string_view tail = text.substr(text.size() - ending.size());
  for (size_t i = 0; i < ending.size(); ++i) {
    // Only the file name's letters are lowered, so endings must be written in lower case;
    // "MOVIE.AVI" then matches ".avi".
    if (LowerAscii(tail[i]) != ending[i]) return false;
  }
  return true;
}

}  // namespace

std::string_view MovieFilterCaption(int index) {
  if (index < 0 || index >= kMovieFilterCount) return {};
  return Filters()[static_cast<size_t>(index)].Caption;
}

bool MovieFilterAccepts(int index, std::string_view fileName) {
  if (index < 0 || index >= kMovieFilterCount) return false;
  for (std::string_view ending : Filters()[static_cast<size_t>(index)].Endings) {
    if (EndsWithIgnoringCase(fileName, ending)) return true;
  }
  return false;
}
