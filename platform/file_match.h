// Finding a file by name the way a user who names it expects: an exact name
// first, then a file in the same folder whose name differs only in the case
// of the letters A-Z (Film.SRT for Film.srt). A path chosen by the user is
// never changed; this is for names the program makes up itself. Only regular
// files (or links to them) are found: a folder, a FIFO, a device or a socket
// of that name is passed over, as the program could not read it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// path itself when it names a regular file; otherwise the path of one in
// the same folder whose name equals path's file name ignoring the case of
// A-Z (the first such name in byte order, so the answer does not depend on
// the order the folder lists them); otherwise the empty text.
std::string FindFileIgnoringCase(const std::string& path);

// a and b are equal when the letters A-Z are read as a-z.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

// The names of the regular files (or links to them) in folder, in byte
// order; empty when the folder cannot be read.
std::vector<std::string> RegularFileNames(const std::string& folder);
