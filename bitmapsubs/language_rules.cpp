#include "language_rules.h"

#include "numeric.h"
#include "trim.h"

bool IsOfferedLanguage(std::string_view name) {
  return !name.empty() && name != "(Not detected)";
}

std::string LanguageItemText(int32_t index, std::string_view name) {
  std::string item = std::to_string(index);
  item += " - ";
  item += name;
  return item;
}

int32_t LanguageIndexOf(std::string_view item) {
  const size_t separator = item.find(" -");
  // Without the separator nothing stands before it, as with an empty index.
  const std::string_view before =
      separator == std::string_view::npos ? std::string_view() : item.substr(0, separator);
  return StrToInt(Trim(before));
}
