// The names a subtitle file's tag may give the user's language in: the
// locale's two- and three-letter codes and the language's English and
// native names ("en", "eng", "English"; "de", "ger", "deu", "German",
// "Deutsch").
#pragma once

#include <string>
#include <vector>

std::vector<std::string> UserLanguageNames();
