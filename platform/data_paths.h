// Where the settings file set.ini and the temporary copy tmpsub live.
//
// A program run from the folder its build wrote it to, or from a folder
// that already holds a set.ini (a portable copy), keeps both beside its
// executable when it may write there. Every other program, an installed one
// whatever its prefix, keeps set.ini in $XDG_CONFIG_HOME/quorvex/ (default
// ~/.config) and tmpsub in $XDG_CACHE_HOME/quorvex/ (default ~/.cache),
// made as needed.
#pragma once

#include <string>

// What the choice depends on, gathered from the running process.
struct DataPathFacts {
  std::string exeFolder;        // with a trailing '/'
  bool exeFolderWritable = false;
  std::string xdgConfigHome;    // the variables as set; empty when unset
  std::string xdgCacheHome;
  std::string home;             // $HOME, or the user's home from the password file
  bool exeFolderIsBuild = false;     // the folder the build wrote the program to
  bool settingsBesideExe = false;    // a set.ini already lies in the executable's folder
};

// True when files are kept beside the executable.
bool KeepsFilesBesideExecutable(const DataPathFacts& facts);

// The folders (each with a trailing '/') for set.ini and for tmpsub. An XDG
// variable counts only when it holds an absolute path; otherwise the default
// under home applies.
std::string SettingsFolderFor(const DataPathFacts& facts);
std::string TemporaryCopyFolderFor(const DataPathFacts& facts);

// The facts of this process: the executable's folder, whether this user may
// write it, and the environment.
DataPathFacts CurrentDataPathFacts();

// Makes folder and every missing folder above it, each new one readable and
// writable by its owner only (0700). Folders that exist are left as they are.
// False when the folder could not be made.
bool MakePrivateFolders(const std::string& folder);

// The full path of set.ini, its folder made when it lies outside the
// executable's folder.
std::string SettingsFilePath();

// The full path of the temporary copy tmpsub, its folder made when it lies
// outside the executable's folder.
std::string TemporaryCopyPath();
