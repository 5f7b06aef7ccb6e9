// Settings read from the header lines of an .idx file.
#pragma once

#include <string_view>

namespace pashti {

// True when the header says "forced subs: ON": only the pictures marked
// forced are to be shown.
bool ForcedSubsOnly(std::string_view header);

}  // namespace pashti
