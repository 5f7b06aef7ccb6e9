/*
 * Finds why a path cannot be the movie. stat and access checks come first, then the caller's probe
 * runs, and MovieProblemText builds the sentence from the reason.
 */
#include "movie_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

const char* const kNotAMovieProblem = "Not a movie libmpv can play";

std::string MovieAccessProblem(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    // ENOTDIR, as for "a.mkv/x", is also reported as "No such file".
    if (errno == ENOENT || errno == ENOTDIR) return "No such file";
    return std::strerror(errno);
  }
  if (S_ISDIR(info.st_mode)) return "Is a folder";
  if (!S_ISREG(info.st_mode)) return "Not a regular file";
  if (::access(path.c_str(), R_OK) != 0) return std::strerror(errno);
  return {};
}

std::string MovieFileProblem(const std::string& path, const std::function<bool(const std::string&)>& isMovie) {
  std::string problem = MovieAccessProblem(path);
  // A path that fails the access checks keeps that reason, and the probe is never called for it.
  if (problem.empty() && !isMovie(path)) problem = kNotAMovieProblem;
  return problem;
}

std::string MovieProblemText(const std::string& nameAsGiven, const std::string& problem) {
  return "Cannot play \"" + nameAsGiven + "\": " + problem;
}
