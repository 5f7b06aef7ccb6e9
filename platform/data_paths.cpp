/*
 * Decides where set.ini and tmpsub go and makes their folders. CurrentDataPathFacts gathers
 * everything the choice reads from the process and the file system into one DataPathFacts; the
 * FolderFor functions decide from those facts alone, and FileIn joins the two and creates the
 * folder only when it is not the executable's. The facts are gathered anew on each path request.
 */
#include "data_paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "exe_path.h"

namespace {

constexpr const char* kProgramFolder = "quorvex/";

// Unset and empty both give the empty text, so callers cannot tell them apart.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// The empty text becomes "/".
std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// The XDG base folder named by value when it is absolute, else home + fallback.
std::string BaseFolder(const std::string& value, const std::string& home, const char* fallback) {
  // A relative value is ignored: XDG_CONFIG_HOME="cfg" with home "/home/u" gives
  // "/home/u/.config/".
  if (!value.empty() && value.front() == '/') return WithSlash(value);
  return WithSlash(home) + fallback;
}

std::string HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  // Without $HOME, the password entry of the real user id gives the home; "/" when that is missing
  // too.
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

// True when both name one existing folder.
bool SameFolder(const std::string& a, const std::string& b) {
  // stat follows links and device plus inode identify the folder, so names spelled differently (a
  // trailing '/', "..", a link) still count as the same.
  struct stat sa {};
  struct stat sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && S_ISDIR(sa.st_mode) &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The folder for a file: the executable's own one, or the private folder made.
std::string FileIn(std::string (*folderFor)(const DataPathFacts&), const char* name) {
  const DataPathFacts facts = CurrentDataPathFacts();
  const std::string folder = folderFor(facts);
  // A folder that cannot be made shows up as the failed write of the file.
  if (folder != facts.exeFolder) MakePrivateFolders(folder);
  return folder + name;
}

}  // namespace

bool KeepsFilesBesideExecutable(const DataPathFacts& facts) {
  // A writable executable folder is needed even for a build or portable copy; otherwise the XDG
  // folders apply.
  return facts.exeFolderWritable && (facts.exeFolderIsBuild || facts.settingsBesideExe);
}

std::string SettingsFolderFor(const DataPathFacts& facts) {
  if (KeepsFilesBesideExecutable(facts)) return facts.exeFolder;
  return BaseFolder(facts.xdgConfigHome, facts.home, ".config/") + kProgramFolder;
}

std::string TemporaryCopyFolderFor(const DataPathFacts& facts) {
  if (KeepsFilesBesideExecutable(facts)) return facts.exeFolder;
  return BaseFolder(facts.xdgCacheHome, facts.home, ".cache/") + kProgramFolder;
}

DataPathFacts CurrentDataPathFacts() {
  DataPathFacts facts;
  facts.exeFolder = ExecutableFolder();
  facts.exeFolderWritable = ::access(facts.exeFolder.c_str(), W_OK) == 0;
  facts.xdgConfigHome = Env("XDG_CONFIG_HOME");
  facts.xdgCacheHome = Env("XDG_CACHE_HOME");
  facts.home = HomeFolder();
  facts.exeFolderIsBuild = SameFolder(facts.exeFolder, QV_BUILD_OUTPUT_FOLDER);
  struct stat st {};
  // lstat does not follow links, so only a set.ini that is itself a regular file, not a link,
  // marks a portable copy.
  facts.settingsBesideExe = ::lstat((facts.exeFolder + "set.ini").c_str(), &st) == 0 && S_ISREG(st.st_mode);
  return facts;
}

bool MakePrivateFolders(const std::string& folder) {
  if (folder.empty()) return false;
  // Each prefix ending before a '/' (and the whole path), outermost first.
  std::vector<std::string> steps;
  // Starting at index 1 leaves out a leading '/': "/a/b/" gives "/a" then "/a/b", and "a/b" gives
  // "a" then "a/b".
  for (size_t at = folder.find('/', 1); at != std::string::npos; at = folder.find('/', at + 1)) {
    steps.push_back(folder.substr(0, at));
  }
  if (folder.back() != '/') steps.push_back(folder);
  for (const std::string& step : steps) {
    // EEXIST is accepted for every step, also when a file stands there; the final stat catches
    // that by requiring a folder. Existing folders keep their mode.
    if (::mkdir(step.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string SettingsFilePath() { return FileIn(&SettingsFolderFor, "set.ini"); }

std::string TemporaryCopyPath() { return FileIn(&TemporaryCopyFolderFor, "tmpsub"); }
