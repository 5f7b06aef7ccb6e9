/*
 * The extension starts at the last dot after the last '/': "a.b/c" has none, "x.tar.gz" gives
 * ".gz", and ChangeFileExt cuts that many bytes before appending.
 */
#include "file_name.h"

std::string_view ExtractFileExt(std::string_view path) {
  size_t slash = path.rfind('/');
  size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot < nameStart) return {};
  return path.substr(dot);
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
  std::string result(path.substr(0, path.size() - ExtractFileExt(path).size()));
  result.append(ext);
  return result;
}
