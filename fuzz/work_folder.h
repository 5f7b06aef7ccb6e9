// A private folder for the files a fuzz target writes its input into: made
// once when the fuzzer starts, removed when it ends.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz_support {

inline std::string& WorkFolder() {
  static std::string folder;
  return folder;
}

inline void RemoveWorkFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(WorkFolder(), ignored);
}

// Makes a new folder named prefix-XXXXXX in the temporary folder.
inline void MakeWorkFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  WorkFolder() = pattern;
  std::atexit(RemoveWorkFolder);
}

// Writes bytes as the whole file path; a failed write ends the run.
inline void WriteBytes(const std::string& path, std::string_view bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  std::fclose(f);
}

}  // namespace fuzz_support
