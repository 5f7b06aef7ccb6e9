// The program as a Linux user meets it once installed: `cmake --install` into
// a temporary prefix gives the program with its three libraries, the desktop
// entry and the icons; the installed program answers --version without a
// display and finds its libraries by itself; it plays a movie named on its
// command line; and an ordinary user (not root) who runs it from folders it
// cannot write gets the movie playing without a keystroke, its subtitle, no
// error box, and set.ini and tmpsub in the configuration and cache folders of
// the user's home.
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Result {
  int rc = -1;
  std::string out, err;
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs a shell command (bounded to 120 s): its exit status, output and errors.
Result Shell(const std::string& command) {
  static int serial = 0;
  const fs::path errFile = fs::temp_directory_path() /
                           ("qv_install_err_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
  Result r;
  const std::string full = "timeout 120 bash -c " + Quote(command) + " 2>" + Quote(errFile.string());
  if (FILE* p = popen(full.c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int status = pclose(p);
    r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  r.err = ReadFile(errFile);
  fs::remove(errFile);
  return r;
}

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// Waits until done holds, checking every 200 ms, for at most seconds.
bool WaitUntil(const std::function<bool()>& done, int seconds) {
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return true;
}

// What a screenshot of the main window shows: pixels of strong colour (the
// movie's picture; the light window chrome has none), and white pixels in
// rows that are mostly black (the subtitle in the black strip: the movie
// made for these tests is dimmed so that it has no white).
struct Shot {
  int colour = 0;
  int subtitleWhite = 0;
  QImage image;
};

Shot ReadShot(const fs::path& png) {
  Shot s;
  s.image.load(QString::fromStdString(png.string()));
  const QImage& im = s.image;
  for (int y = 0; y < im.height(); ++y) {
    int black = 0, white = 0;
    for (int x = 0; x < im.width(); ++x) {
      const QRgb p = im.pixel(x, y);
      const int hi = std::max({qRed(p), qGreen(p), qBlue(p)});
      const int lo = std::min({qRed(p), qGreen(p), qBlue(p)});
      if (hi - lo > 60) ++s.colour;
      if (hi < 30) ++black;
      if (lo > 200) ++white;
    }
    if (black * 2 > im.width()) s.subtitleWhite += white;
  }
  return s;
}

// Pixels that differ between two shots of the same size (the movie moving).
int Changed(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

// A movie of 30 s without white: the test pattern dimmed to 70 %.
void MakeMovie(const fs::path& movie) {
  const Result r = Shell("ffmpeg -loglevel error -y -f lavfi -i testsrc=size=320x240:rate=25:duration=30 "
                       "-vf lutrgb=r=val*0.7:g=val*0.7:b=val*0.7 -c:v mpeg4 -q:v 5 " + Quote(movie.string()));
  ASSERT_EQ(r.rc, 0) << r.err;
}

// A SubRip file in UTF-16 little-endian with its byte-order mark.
void WriteUtf16SubRip(const fs::path& file, const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  for (char c : ascii) bytes += std::string{c, '\0'};
  std::ofstream(file, std::ios::binary) << bytes;
}

class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    base_ = fs::temp_directory_path() / ("qv_install_" + std::to_string(getpid()));
    fs::remove_all(base_);
    fs::create_directories(base_);
    // Others (the ordinary user of the last case) may look inside.
    fs::permissions(base_, fs::perms(0755));
    prefix_ = base_ / "prefix";
    const Result r = Shell(std::string(QV_CMAKE) + " --install " + Quote(QV_BUILD_DIR) + " --prefix " +
                         Quote(prefix_.string()));
    installLog_ = r.out + r.err;
    installed_ = r.rc == 0;
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::permissions(prefix_ / "bin", fs::perms(0755), ec);
    fs::remove_all(base_, ec);
  }
  void SetUp() override { ASSERT_TRUE(installed_) << installLog_; }

  static fs::path Program() { return prefix_ / "bin" / "quorvex"; }

  // Visible windows of a process, by X window id.
  static std::vector<std::string> VisibleWindows(pid_t pid) {
    std::istringstream ids(Shell("xdotool search --onlyvisible --pid " + std::to_string(pid)).out);
    std::vector<std::string> out;
    for (std::string id; ids >> id;) out.push_back(id);
    return out;
  }

  static std::string WindowName(const std::string& id) { return Trimmed(Shell("xdotool getwindowname " + id).out); }


  // The process's main window (window class "TfmMain") once it is visible;
  // empty if it never is.
  static std::string MainWindowOf(pid_t pid) {
    std::string found;
    WaitUntil(
        [&] {
          const std::string search = "xdotool search --all --onlyvisible --pid " + std::to_string(pid);
          found = Trimmed(Shell(search + " --class '^TfmMain$' | head -1").out);
          return !found.empty();
        },
        30);
    return found;
  }

  // The X window that holds window id (decimal), as a decimal id.
  static std::string ParentOf(const std::string& id) {
    const std::string tree = Shell("xwininfo -tree -id " + id).out;
    const size_t at = tree.find("Parent window id: ");
    if (at == std::string::npos) return "";
    return std::to_string(std::strtoul(tree.c_str() + at + 18, nullptr, 16));
  }

  // Closes the window as a user does (Alt+F4) and waits for the process to
  // end; its exit status, or -1 when it did not end.
  static int CloseAndWait(const std::string& window, pid_t pid) {
    Shell("xdotool windowactivate --sync " + window + " key --clearmodifiers alt+F4");
    int status = 0;
    pid_t ended = 0;
    WaitUntil([&] { return (ended = waitpid(pid, &status, WNOHANG)) != 0; }, 30);
    if (ended != pid) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static pid_t Start(const fs::path& folder, const std::vector<std::string>& argv) {
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(folder.c_str()) != 0) _exit(126);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    return pid;
  }

  static fs::path base_, prefix_;
  static bool installed_;
  static std::string installLog_;
};

fs::path Installed::base_, Installed::prefix_;
bool Installed::installed_ = false;
std::string Installed::installLog_;

TEST_F(Installed, TreeHoldsProgramLibrariesEntryAndIcons) {
  EXPECT_TRUE(fs::is_regular_file(Program()));
  EXPECT_EQ(access(Program().c_str(), X_OK), 0);
  for (const char* lib : {"libQuorvexDll.so", "libPashti.so", "libOndrel.so"})
    EXPECT_TRUE(fs::is_regular_file(prefix_ / "lib" / "quorvex" / lib)) << lib;
  EXPECT_TRUE(fs::is_regular_file(prefix_ / "share" / "applications" / "quorvex.desktop"));
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    const fs::path png = prefix_ / "share" / "icons" / "hicolor" / dim / "apps" / "quorvex.png";
    QImage icon;
    ASSERT_TRUE(icon.load(QString::fromStdString(png.string()))) << png;
    EXPECT_EQ(icon.width(), size) << png;
    EXPECT_EQ(icon.height(), size) << png;
    EXPECT_TRUE(icon.hasAlphaChannel()) << png;
  }
}

TEST_F(Installed, DesktopEntryIsValidAndOpensMovies) {
  const fs::path entry = prefix_ / "share" / "applications" / "quorvex.desktop";
  const Result r = Shell("desktop-file-validate " + Quote(entry.string()));
  EXPECT_EQ(r.rc, 0) << r.out << r.err;
  EXPECT_EQ(r.out + r.err, "") << "no hints or warnings either";
  const std::string text = ReadFile(entry);
  // The full path: menus start it before its folder is on the PATH.
  // A refused movie is shown in a box: a file manager has no terminal.
  EXPECT_NE(text.find("\nExec=" + Program().string() + " --message-box %f\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nIcon=quorvex\n"), std::string::npos);
  for (const char* type : {"video/x-msvideo;", "video/avi;", "video/mpeg;", "video/x-matroska;", "video/mp4;"})
    EXPECT_NE(text.find(type), std::string::npos) << type;
  EXPECT_EQ(text.find("TryExec"), std::string::npos) << "nothing hides the entry from a menu that has no PATH yet";
}

// Installing renewed the desktop's MIME cache, so a file manager offers the
// program for an MKV film without the user running anything by hand.
TEST_F(Installed, FileManagersOfferItForMatroskaAtOnce) {
  const std::string cache = ReadFile(prefix_ / "share" / "applications" / "mimeinfo.cache");
  EXPECT_NE(cache.find("video/x-matroska=quorvex.desktop"), std::string::npos) << cache;
  const fs::path home = base_ / "gio home";
  fs::create_directories(home);
  const Result gio = Shell("env -i PATH=/usr/bin:/bin HOME=" + Quote(home.string()) + " XDG_DATA_DIRS=" +
                           Quote((prefix_ / "share").string() + ":/usr/local/share:/usr/share") +
                           " gio mime video/x-matroska");
  EXPECT_EQ(gio.rc, 0) << gio.err;
  EXPECT_NE(gio.out.find("quorvex.desktop"), std::string::npos) << gio.out;
}

TEST_F(Installed, AnswersWithoutADisplayAndFindsItsOwnLibraries) {
  const std::string bare = "env -u DISPLAY -u WAYLAND_DISPLAY -u LD_LIBRARY_PATH " + Quote(Program().string());
  const Result version = Shell(bare + " --version");
  EXPECT_EQ(version.rc, 0) << version.err;
  EXPECT_EQ(version.out, "Quorvex 2.0.0.0\n");
  const Result help = Shell(bare + " --help");
  EXPECT_EQ(help.rc, 0) << help.err;
  EXPECT_EQ(help.out.rfind("Usage: quorvex", 0), 0u) << help.out;
  const Result bad = Shell(bare + " --bogus");
  EXPECT_EQ(bad.rc, 2);
  EXPECT_EQ(bad.out, "");
  EXPECT_NE(bad.err.find("unknown option '--bogus'"), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find("Usage: quorvex"), std::string::npos) << bad.err;

  const Result ldd = Shell("env -u LD_LIBRARY_PATH ldd " + Quote(Program().string()));
  EXPECT_EQ(ldd.out.find("not found"), std::string::npos) << ldd.out;
  EXPECT_NE(ldd.out.find(prefix_.string() + "/bin/../lib/quorvex/libQuorvexDll.so"), std::string::npos) << ldd.out;
}

TEST_F(Installed, PlaysAMovieNamedOnItsCommandLineWithItsSubtitle) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under scripts/with-display.sh";
  const fs::path folder = base_ / "own movies";
  fs::create_directories(folder);
  MakeMovie(folder / "Clip.avi");
  // Named like the movie: loaded by itself, as after a drop.
  std::ofstream(folder / "Clip.srt", std::ios::binary)
      << "1\r\n00:00:00,300 --> 00:00:29,000\r\nSAME NAMED SUBTITLE\r\n";

  // A home of its own: the installed program keeps its settings there.
  const fs::path home = base_ / "clip home";
  fs::create_directories(home);
  const pid_t pid =
      Start(folder, {"env", "-u", "LD_LIBRARY_PATH", "HOME=" + home.string(), Program().string(), "Clip.avi"});
  const std::string window = MainWindowOf(pid);
  ASSERT_FALSE(window.empty()) << "the installed program shows its window";
  const fs::path png = base_ / "own-movie.png";
  Shot shot;
  const bool shown = WaitUntil(
      [&] {
        Shell("import -window " + window + " " + Quote(png.string()));
        shot = ReadShot(png);
        return shot.colour > 2000 && shot.subtitleWhite > 50;
      },
      30);
  EXPECT_TRUE(shown) << "picture and subtitle: colour " << shot.colour << ", white " << shot.subtitleWhite << " in "
                     << png;
  EXPECT_EQ(CloseAndWait(window, pid), 0);
  // Installed into a folder it may write (as ~/.local is), it still keeps
  // its settings in the user's configuration folder.
  EXPECT_TRUE(fs::is_regular_file(home / ".config" / "quorvex" / "set.ini"));
  EXPECT_FALSE(fs::exists(prefix_ / "bin" / "set.ini"));
}

TEST_F(Installed, OrdinaryUserRunsItFromFoldersItCannotWrite) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under scripts/with-display.sh";
  // Root runs it as "nobody"; anyone else is an ordinary user already.
  const bool root = geteuid() == 0;
  uid_t uid = getuid();
  gid_t gid = getgid();
  if (root) {
    const passwd* pw = getpwnam("nobody");
    if (!pw) GTEST_SKIP() << "no user 'nobody' to run the program as";
    uid = pw->pw_uid;
    gid = pw->pw_gid;
  }
  std::vector<std::string> asUser;
  if (root)
    asUser = {"setpriv", "--reuid=" + std::to_string(uid), "--regid=" + std::to_string(gid), "--clear-groups"};
  auto asUserShell = [&](const std::string& command) {
    std::string line;
    for (const std::string& a : asUser) line += Quote(a) + " ";
    return Shell(line + "bash -c " + Quote(command));
  };

  // A home with a Videos folder; neither Videos nor the program's folder may
  // be written by the user.
  const fs::path home = base_ / "user home";
  const fs::path videos = home / "Videos";
  fs::create_directories(videos);
  MakeMovie(videos / "My Movie.avi");
  // The same-named file has its cue late; the one named on the command line,
  // loaded after it, has its cue at once: text at once shows that it won.
  std::ofstream(videos / "My Movie.srt", std::ios::binary)
      << "1\r\n00:00:28,000 --> 00:00:29,000\r\nlate\r\n";
  WriteUtf16SubRip(videos / "Wide Subs.srt", "1\r\n00:00:00,300 --> 00:00:29,000\r\nWIDE CUE TEXT\r\n");
  fs::remove(prefix_ / "bin" / "set.ini");
  fs::remove(prefix_ / "bin" / "tmpsub");
  fs::permissions(videos, fs::perms(0555));
  fs::permissions(prefix_ / "bin", fs::perms(0555));
  std::vector<std::string> env = {"env", "-i", "HOME=" + home.string(), "PATH=/usr/bin:/bin",
                                  std::string("DISPLAY=") + std::getenv("DISPLAY")};
  if (root) {
    ASSERT_EQ(chown(home.c_str(), uid, gid), 0);
    fs::permissions(home, fs::perms(0700));
    // The X server's cookie, readable by the user.
    if (const char* xauth = std::getenv("XAUTHORITY")) {
      fs::copy_file(xauth, home / ".Xauthority", fs::copy_options::overwrite_existing);
      ASSERT_EQ(chown((home / ".Xauthority").c_str(), uid, gid), 0);
      env.push_back("XAUTHORITY=" + (home / ".Xauthority").string());
    }
  } else if (const char* xauth = std::getenv("XAUTHORITY")) {
    env.push_back(std::string("XAUTHORITY=") + xauth);
  }
  if (asUserShell("test -x " + Quote(Program().string()) + " && test -r " + Quote((videos / "My Movie.avi").string()))
          .rc != 0)
    GTEST_SKIP() << "the user cannot reach " << base_ << " (temporary folder not open to others)";
  ASSERT_NE(asUserShell("test -w " + Quote((prefix_ / "bin").string())).rc, 0);
  ASSERT_NE(asUserShell("test -w " + Quote(videos.string())).rc, 0);

  std::vector<std::string> argv = asUser;
  argv.insert(argv.end(), env.begin(), env.end());
  argv.insert(argv.end(), {Program().string(), "My Movie.avi", "Wide Subs.srt"});
  const pid_t pid = Start(videos, argv);
  const std::string window = MainWindowOf(pid);
  ASSERT_FALSE(window.empty()) << "the program shows its window";

  // Playing without a keystroke: the picture, the subtitle, and the picture moving.
  const fs::path first = base_ / "user-first.png";
  Shot shot;
  const bool shown = WaitUntil(
      [&] {
        Shell("import -window " + window + " " + Quote(first.string()));
        shot = ReadShot(first);
        return shot.colour > 2000 && shot.subtitleWhite > 50;
      },
      30);
  EXPECT_TRUE(shown) << "colour " << shot.colour << ", white " << shot.subtitleWhite << " in " << first;
  const fs::path later = base_ / "user-later.png";
  EXPECT_TRUE(WaitUntil(
      [&] {
        Shell("import -window " + window + " " + Quote(later.string()));
        return Changed(shot.image, ReadShot(later).image) > 100;
      },
      10))
      << "the movie moves: " << first << " " << later;
  // No message or error box: the main window is the only window shown besides the overlay.
  // (The movie panel's picture is a window of its own inside the main window.)
  for (const std::string& id : VisibleWindows(pid)) {
    if (id == window || ParentOf(id) == window) continue;
    EXPECT_EQ(WindowName(id), "fmSub") << "a window besides the main window";
  }
  // Closing writes set.ini; a failed write would hold the program in its error box.
  EXPECT_EQ(CloseAndWait(window, pid), 0);

  const fs::path settingsFolder = home / ".config" / "quorvex";
  const std::string settings = ReadFile(settingsFolder / "set.ini");
  EXPECT_NE(settings.find("[Setting]"), std::string::npos) << settings;
  EXPECT_NE(settings.find("OnTop=1"), std::string::npos) << settings;
  EXPECT_NE(settings.find("[LastProcessHandle]"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Handle=" + std::to_string(pid)), std::string::npos) << settings;
  struct stat st {};
  ASSERT_EQ(stat(settingsFolder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, uid);
  // The UTF-16 subtitle went through its temporary copy in the cache folder.
  EXPECT_NE(ReadFile(home / ".cache" / "quorvex" / "tmpsub").find("WIDE CUE TEXT"), std::string::npos);
  EXPECT_FALSE(fs::exists(prefix_ / "bin" / "set.ini"));
  EXPECT_FALSE(fs::exists(prefix_ / "bin" / "tmpsub"));
  fs::permissions(prefix_ / "bin", fs::perms(0755));
  fs::permissions(videos, fs::perms(0755));
}

}  // namespace
