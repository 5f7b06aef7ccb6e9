// The benchmark's subtitle and its verdict.
//   cue_report write-srt FILE
//     writes the SubRip file: cues at odd milliseconds, each a row of solid
//     blocks in one of five colours, with gaps between them.
//   cue_report report FILE FPS TICK_MS NAME LOG [NAME LOG]...
//     reads FILE back and each player's screen_probe LOG, and prints how
//     early or late every cue appeared and left, measured against the movie
//     frame that was on screen when it did, then a summary per player and the
//     ratio of the first player's figures to the second's.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cue_colour.h"

namespace {

// Cues start 4.001 s into the movie, one every 1878 ms, and last 900 to
// 1498 ms: every start and end falls on an odd millisecond, the starts
// walk through every phase of a 40 ms frame, and the gaps are at least 380 ms.
constexpr int kCueCount = 28, kFirstMs = 4001, kEveryMs = 1878;

struct Cue {
  int start = 0, end = 0;  // milliseconds
  char colour = onscreen::kNoCue;
};

std::string Clock(int ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
  return text;
}

int WriteSrt(const char* path) {
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < kCueCount; ++i) {
    const int start = kFirstMs + i * kEveryMs, end = start + 900 + (i * 278) % 600;
    out << i + 1 << "\n"
        << Clock(start) << " --> " << Clock(end) << "\n"
        << "<font color=\"" << onscreen::kCueHex[i % 5] << "\">\u2588\u2588\u2588\u2588\u2588</font>\n\n";
  }
  return out ? 0 : 1;
}

std::optional<int> ParseClock(const std::string& text) {
  int h, m, s, ms;
  if (std::sscanf(text.c_str(), "%d:%d:%d,%d", &h, &m, &s, &ms) != 4) return std::nullopt;
  return ((h * 60 + m) * 60 + s) * 1000 + ms;
}

// The cues of the file write-srt made: the time line, and the colour of the
// text line after it.
std::vector<Cue> ReadSrt(const char* path) {
  std::vector<Cue> cues;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    const size_t arrow = line.find("-->");
    if (arrow == std::string::npos) continue;
    const auto start = ParseClock(line.substr(0, arrow)), end = ParseClock(line.substr(arrow + 3));
    std::string text;
    std::getline(in, text);
    const size_t hash = text.find("color=\"#");
    if (!start || !end || hash == std::string::npos) continue;
    const unsigned rgb = std::strtoul(text.substr(hash + 8, 6).c_str(), nullptr, 16);
    cues.push_back({*start, *end, onscreen::CueColourOf(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF)});
  }
  return cues;
}

struct Capture {
  long micros;
  int frame;
  char colour;
};

std::vector<Capture> ReadLog(const char* path) {
  std::vector<Capture> captures;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Capture c{};
    int pixels = 0;
    if (fields >> c.micros >> c.frame >> c.colour >> pixels) captures.push_back(c);
  }
  return captures;
}

// What one player did with each cue: the movie time (ms) of the frame on
// screen when it first appeared and when it last left, how often it
// appeared, and whether the probe watched the whole span.
struct Seen {
  std::optional<double> appear, leave;
  int shows = 0;
  bool watched = false;
};

struct PlayerResult {
  std::string name;
  std::vector<Seen> cues;
  int captures = 0, stray = 0, unclear = 0;
  double medianGapMs = 0, longestGapMs = 0;
};

// The cue of this colour whose time (start or end) is nearest, within 1.5 s.
int Nearest(const std::vector<Cue>& cues, char colour, double at, bool byStart) {
  int best = -1;
  double distance = 1500;
  for (size_t i = 0; i < cues.size(); ++i) {
    if (cues[i].colour != colour) continue;
    const double d = std::fabs(at - (byStart ? cues[i].start : cues[i].end));
    if (d <= distance) best = int(i), distance = d;
  }
  return best;
}

PlayerResult Judge(const std::string& name, const std::vector<Cue>& cues, const std::vector<Capture>& all,
                   double fps) {
  PlayerResult r{name, std::vector<Seen>(cues.size())};
  std::vector<Capture> valid;
  for (const Capture& c : all)
    if (c.frame >= 0) valid.push_back(c);
  r.captures = int(valid.size());
  if (valid.empty()) return r;

  std::vector<double> gaps;
  for (size_t i = 1; i < all.size(); ++i) gaps.push_back((all[i].micros - all[i - 1].micros) / 1000.0);
  if (!gaps.empty()) {
    std::sort(gaps.begin(), gaps.end());
    r.medianGapMs = gaps[gaps.size() / 2];
    r.longestGapMs = gaps.back();
  }
  const double firstMs = valid.front().frame * 1000 / fps, lastMs = valid.back().frame * 1000 / fps;
  for (size_t i = 0; i < cues.size(); ++i) r.cues[i].watched = cues[i].start - 200 >= firstMs && cues[i].end + 200 <= lastMs;

  for (size_t i = 1; i < valid.size(); ++i) {
    const Capture &before = valid[i - 1], &now = valid[i];
    if (before.colour == now.colour) continue;
    // When the screen went unread for longer than a frame (the probe waited
    // for the processor, or looked for the picture again), the frame shown
    // at the change is not known.
    if (now.micros - before.micros > 1e6 / fps) {
      ++r.unclear;
      continue;
    }
    const double at = now.frame * 1000 / fps;
    if (before.colour != onscreen::kNoCue) {
      const int cue = Nearest(cues, before.colour, at, false);
      if (cue < 0) ++r.stray;
      else r.cues[cue].leave = at;
    }
    if (now.colour != onscreen::kNoCue) {
      const int cue = Nearest(cues, now.colour, at, true);
      if (cue < 0) {
        ++r.stray;
      } else {
        Seen& s = r.cues[cue];
        if (!s.appear) s.appear = at;
        ++s.shows;
      }
    }
  }
  return r;
}

struct EdgeStats {
  int seen = 0, watched = 0, within = 0;
  double mean = 0, median = 0, earliest = 0, latest = 0, meanAbs = 0;
};

EdgeStats Summarise(const PlayerResult& r, const std::vector<Cue>& cues, bool appear, double lowMs, double highMs) {
  EdgeStats s;
  std::vector<double> errors;
  for (size_t i = 0; i < cues.size(); ++i) {
    if (!r.cues[i].watched) continue;
    ++s.watched;
    const auto& at = appear ? r.cues[i].appear : r.cues[i].leave;
    if (!at) continue;
    const double e = *at - (appear ? cues[i].start : cues[i].end);
    errors.push_back(e);
    if (e >= lowMs && e <= highMs) ++s.within;
  }
  s.seen = int(errors.size());
  if (errors.empty()) return s;
  std::sort(errors.begin(), errors.end());
  for (double e : errors) s.mean += e / errors.size(), s.meanAbs += std::fabs(e) / errors.size();
  s.median = errors.size() % 2 ? errors[errors.size() / 2]
                               : (errors[errors.size() / 2 - 1] + errors[errors.size() / 2]) / 2;
  s.earliest = errors.front();
  s.latest = errors.back();
  return s;
}

std::string Signed(const std::optional<double>& at, int cueMs) {
  if (!at) return "     -";
  char text[16];
  std::snprintf(text, sizeof text, "%+6.0f", *at - cueMs);
  return text;
}

int Report(int argc, char** argv) {
  const std::vector<Cue> cues = ReadSrt(argv[2]);
  const double fps = std::atof(argv[3]), tickMs = std::atof(argv[4]);
  if (cues.empty() || fps <= 0) {
    std::fprintf(stderr, "cue_report: no cues in %s or no frame rate\n", argv[2]);
    return 1;
  }
  std::vector<PlayerResult> players;
  for (int i = 5; i + 1 < argc; i += 2) players.push_back(Judge(argv[i], cues, ReadLog(argv[i + 1]), fps));
  const double frameMs = 1000 / fps, low = -frameMs, high = tickMs + frameMs;

  std::printf("Each cue on screen: %zu cues at odd milliseconds, movie at %g fps (a frame is %.0f ms).\n", cues.size(),
              fps, frameMs);
  std::printf("Error = movie time of the frame on screen when the cue appeared (left) - the cue's start (end), ms.\n");
  std::printf("Target: every cue appears and leaves between %+.0f ms and %+.0f ms (one frame early, one %.0f ms tick plus one frame late).\n\n",
              low, high, tickMs);
  std::printf("%3s %-12s %-12s", "cue", "start", "end");
  for (const PlayerResult& p : players) std::printf(" | %-8.8s appear  leave", p.name.c_str());
  std::printf("\n");
  for (size_t i = 0; i < cues.size(); ++i) {
    std::printf("%3zu %-12s %-12s", i + 1, Clock(cues[i].start).c_str(), Clock(cues[i].end).c_str());
    for (const PlayerResult& p : players) {
      const Seen& s = p.cues[i];
      std::printf(" | %-8s %s %s", s.watched ? (s.shows > 1 ? "shown " + std::to_string(s.shows) + "x" : "").c_str()
                                             : "unwatched",
                  Signed(s.appear, cues[i].start).c_str(), Signed(s.leave, cues[i].end).c_str());
    }
    std::printf("\n");
  }

  std::printf("\n%-10s %-6s %7s %7s %7s %9s %7s %8s %14s\n", "player", "edge", "seen", "mean", "median", "earliest",
              "latest", "mean|e|", "within target");
  std::vector<EdgeStats> stats;
  for (const PlayerResult& p : players) {
    for (bool appear : {true, false}) {
      const EdgeStats s = Summarise(p, cues, appear, low, high);
      stats.push_back(s);
      std::printf("%-10s %-6s %3d/%-3d %+7.0f %+7.0f %+9.0f %+7.0f %8.0f %6d/%-3d %3.0f%%\n", p.name.c_str(),
                  appear ? "appear" : "leave", s.seen, s.watched, s.mean, s.median, s.earliest, s.latest, s.meanAbs,
                  s.within, s.watched, s.watched ? 100.0 * s.within / s.watched : 0.0);
    }
  }
  for (const PlayerResult& p : players) {
    int again = 0;
    for (const Seen& s : p.cues) again += s.shows > 1;
    std::printf("%-10s %d screen reads (median %.1f ms apart, longest gap %.0f ms, %d changes in a gap longer than "
                "a frame left out); %d cues shown more than once, %d changes matching no cue\n",
                p.name.c_str(), p.captures, p.medianGapMs, p.longestGapMs, p.unclear, again, p.stray);
  }
  if (players.size() >= 2) {
    auto ratio = [](double a, double b) { return b > 0 ? a / b : NAN; };
    auto share = [](const EdgeStats& s) { return s.watched ? double(s.within) / s.watched : 0.0; };
    std::printf("\nratio %s/%s: mean |error| appear %.2f, leave %.2f; share within target appear %.2f, leave %.2f\n",
                players[0].name.c_str(), players[1].name.c_str(), ratio(stats[0].meanAbs, stats[2].meanAbs),
                ratio(stats[1].meanAbs, stats[3].meanAbs), ratio(share(stats[0]), share(stats[2])),
                ratio(share(stats[1]), share(stats[3])));
  }
  for (size_t i = 0; i < players.size(); ++i) {
    const EdgeStats &appear = stats[2 * i], &leave = stats[2 * i + 1];
    const bool met = appear.watched > 0 && appear.within == appear.watched && leave.within == leave.watched;
    std::printf("%s: every cue within target: %s\n", players[i].name.c_str(), met ? "yes" : "no");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "write-srt" && argc == 3) return WriteSrt(argv[2]);
  if (mode == "report" && argc >= 7 && argc % 2 == 1) return Report(argc, argv);
  std::fprintf(stderr,
               "usage: cue_report write-srt FILE\n"
               "       cue_report report FILE FPS TICK_MS NAME LOG [NAME LOG]...\n");
  return 1;
}
