// Whether the movie named on the command line can be played, decided before
// any window is made: a user who mistyped a name, named a folder or a text
// file learns it at once, with the name and the reason, and the program ends
// with exit code 2.
#pragma once

#include <functional>
#include <string>

// Why path cannot be played, or the empty text when it can: "No such file",
// "Is a folder", "Not a regular file" (a FIFO, a device, a socket),
// "Permission denied", or, when isMovie (the playback library's probe) says
// no, "Not a movie libmpv can play". isMovie is asked only about a readable
// regular file.
std::string MovieFileProblem(const std::string& path, const std::function<bool(const std::string&)>& isMovie);

// The same without the probe: why path is no readable regular file, or the
// empty text. The program asks this at once and the probe beside the making
// of the application object.
std::string MovieAccessProblem(const std::string& path);
// The reason given when the probe says no.
extern const char* const kNotAMovieProblem;

// The sentence that tells it: Cannot play "NAME": REASON
std::string MovieProblemText(const std::string& nameAsGiven, const std::string& problem);
