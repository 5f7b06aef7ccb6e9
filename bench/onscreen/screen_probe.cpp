// Watches a player showing the benchmark's movie and writes, for every read
// of the screen, which frame of the movie is on screen and which cue colour
// shows under or on the picture:
//   screen_probe LOG LAST_FRAME START_TIMEOUT_S
// The movie (made by run.sh) is 640x360: a band of 80 rows on top holds the
// frame number in 16 black or white blocks of 40x40 and, in the row below,
// its complement; the rest is dark brown. The probe finds the brown on the
// root window, from it the picture (at any scale), then reads only that
// rectangle and what lies under it, as fast as the X server answers, until
// the movie's last frames show or the picture stops moving.
// LOG lines: "<microseconds since start> <frame or -1> <colour letter> <pixels of it>".
// Exit status 0 after a play was watched, 2 when no moving picture showed.
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include "cue_colour.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMovieW = 640, kMovieH = 360, kBandH = 80, kBlock = 40, kBits = 16;
constexpr int kBrownR = 0x60, kBrownG = 0x40, kBrownB = 0x20;
// Rows under the picture that are read too: the strip of a player that draws
// subtitles below the picture lies there.
constexpr int kBelow = 140;
// Cue colour pixels needed to call a cue visible: a row of blocks in the
// smallest font either player uses covers thousands.
constexpr int kMinCuePixels = 60;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Image {
  std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply{nullptr, &std::free};
  Rect at;
  const uint8_t* data = nullptr;
  // Blue, green, red of a pixel, in screen coordinates.
  const uint8_t* Pixel(int x, int y) const { return data + ((y - at.y) * at.w + (x - at.x)) * 4; }
};

class Screen {
 public:
  Screen() : connection_(xcb_connect(nullptr, nullptr)) {
    if (!xcb_connection_has_error(connection_)) screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  }
  ~Screen() { xcb_disconnect(connection_); }
  // 32 bits a pixel, blue first: what Xvfb at depth 24 gives.
  bool Ok() const {
    return screen_ && screen_->root_depth == 24 && xcb_get_setup(connection_)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
  }
  int W() const { return screen_->width_in_pixels; }
  int H() const { return screen_->height_in_pixels; }

  std::optional<Image> Grab(const Rect& r) {
    Image image;
    image.reply.reset(xcb_get_image_reply(
        connection_, xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen_->root, r.x, r.y, r.w, r.h, ~0u),
        nullptr));
    if (!image.reply || xcb_get_image_data_length(image.reply.get()) < r.w * r.h * 4) return std::nullopt;
    image.at = r;
    image.data = xcb_get_image_data(image.reply.get());
    return image;
  }

 private:
  xcb_connection_t* connection_;
  xcb_screen_t* screen_ = nullptr;
};

bool IsBrown(const uint8_t* p) {
  return std::abs(p[2] - kBrownR) < 28 && std::abs(p[1] - kBrownG) < 28 && std::abs(p[0] - kBrownB) < 28;
}

// Where the movie's picture is on screen and how large it is shown.
struct Picture {
  Rect frame;    // the whole 640x360 picture, scaled
  double scale;  // screen pixels per movie pixel
};

// The brown part of the picture is the one large brown area on the screen;
// the picture is its bounding box plus the band above it.
std::optional<Picture> FindPicture(const Image& root) {
  int x0 = root.at.w, y0 = root.at.h, x1 = -1, y1 = -1;
  long count = 0;
  for (int y = 0; y < root.at.h; ++y)
    for (int x = 0; x < root.at.w; ++x)
      if (IsBrown(root.Pixel(x, y))) {
        ++count;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) return std::nullopt;
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  const double aspect = double(w) / h, want = double(kMovieW) / (kMovieH - kBandH);
  if (w < 160 || count < 0.6 * w * h || aspect < want * 0.9 || aspect > want * 1.1) return std::nullopt;
  Picture p;
  p.scale = double(w) / kMovieW;
  const int band = int(kBandH * p.scale + 0.5);
  if (y0 - band < 0) return std::nullopt;
  p.frame = {x0, y0 - band, w, h + band};
  return p;
}

// The mean brightness of a small square around a point of the movie.
int Brightness(const Image& image, const Picture& p, int movieX, int movieY) {
  const int cx = p.frame.x + int(movieX * p.scale), cy = p.frame.y + int(movieY * p.scale);
  const int r = std::max(1, int(6 * p.scale));
  int sum = 0, n = 0;
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x) {
      const uint8_t* q = image.Pixel(x, y);
      sum += q[0] + q[1] + q[2];
      n += 3;
    }
  return sum / n;
}

// The frame number in the band, or -1 when a block is neither black nor
// white or the second row is not the complement of the first.
int ReadFrame(const Image& image, const Picture& p) {
  unsigned value = 0, complement = 0;
  for (int bit = 0; bit < kBits; ++bit) {
    const int x = bit * kBlock + kBlock / 2;
    const int top = Brightness(image, p, x, kBlock / 2), bottom = Brightness(image, p, x, kBlock + kBlock / 2);
    if ((top > 70 && top < 185) || (bottom > 70 && bottom < 185)) return -1;
    value |= unsigned(top >= 185) << bit;
    complement |= unsigned(bottom >= 185) << bit;
  }
  return (value ^ complement) == (1u << kBits) - 1 ? int(value) : -1;
}

struct CueSeen {
  char colour = onscreen::kNoCue;
  int pixels = 0;
};

// The cue colour with most pixels in the lower part of the picture and the
// rows under it (the whole grabbed width).
CueSeen ReadCue(const Image& image, const Picture& p) {
  int counts[5] = {};
  const int from = p.frame.y + int(200 * p.scale);
  for (int y = std::max(from, image.at.y); y < image.at.y + image.at.h; ++y)
    for (int x = image.at.x; x < image.at.x + image.at.w; ++x) {
      const uint8_t* q = image.Pixel(x, y);
      const int i = onscreen::CueColourIndex(onscreen::CueColourOf(q[2], q[1], q[0]));
      if (i >= 0) ++counts[i];
    }
  const int best = int(std::max_element(counts, counts + 5) - counts);
  if (counts[best] < kMinCuePixels) return {};
  return {onscreen::kCueColours[best], counts[best]};
}

// The grabbed rectangle: the picture, a margin either side, the rows under it.
Rect Watched(const Picture& p, const Screen& s) {
  Rect r;
  r.x = std::max(0, p.frame.x - 64);
  r.y = p.frame.y;
  r.w = std::min(s.W(), p.frame.x + p.frame.w + 64) - r.x;
  r.h = std::min(s.H(), p.frame.y + p.frame.h + kBelow) - r.y;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: screen_probe LOG LAST_FRAME START_TIMEOUT_S\n");
    return 1;
  }
  FILE* log = std::fopen(argv[1], "w");
  const int lastFrame = std::atoi(argv[2]);
  const auto startBound = std::chrono::seconds(std::atoi(argv[3]));
  Screen screen;
  if (!log || !screen.Ok()) {
    std::fprintf(stderr, "screen_probe: cannot write %s or no 24-bit X display\n", argv[1]);
    return 1;
  }
  const auto start = Clock::now();
  auto micros = [&] { return long(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count()); };

  std::optional<Picture> picture;
  int unreadable = 0, highest = -1, stillFrame = -1;
  auto stillSince = Clock::now();
  bool moving = false;
  while (true) {
    if (!picture) {
      // Looking for the picture: the whole screen, a few times a second.
      if (!moving && Clock::now() - start > startBound) break;
      if (moving && Clock::now() - stillSince > std::chrono::seconds(10)) break;
      if (auto root = screen.Grab({0, 0, screen.W(), screen.H()}); root && (picture = FindPicture(*root))) {
        if (ReadFrame(*root, *picture) < 0) picture.reset();
      }
      if (!picture) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        continue;
      }
      std::fprintf(log, "# picture %d %d %d %d\n", picture->frame.x, picture->frame.y, picture->frame.w,
                   picture->frame.h);
      unreadable = 0;
    }
    const auto image = screen.Grab(Watched(*picture, screen));
    const long now = micros();
    const int frame = image ? ReadFrame(*image, *picture) : -1;
    const CueSeen cue = image && frame >= 0 ? ReadCue(*image, *picture) : CueSeen{};
    std::fprintf(log, "%ld %d %c %d\n", now, frame, cue.colour, cue.pixels);
    if (frame < 0) {
      // The window moved or changed size, or the player is gone: look again.
      if (++unreadable > 20) picture.reset();
    } else {
      unreadable = 0;
      if (frame != stillFrame) {
        if (stillFrame >= 0) moving = true;
        stillFrame = frame;
        stillSince = Clock::now();
      }
      highest = std::max(highest, frame);
    }
    if (highest >= lastFrame) break;
    // A picture that stands still for seconds after it moved: the play is over.
    if (moving && Clock::now() - stillSince > std::chrono::seconds(3)) break;
    // The pause leaves the shared processors to the player; the grab itself
    // takes about as long.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  std::fclose(log);
  return moving ? 0 : 2;
}
