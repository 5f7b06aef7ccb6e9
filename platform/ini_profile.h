// Settings in a private-profile (INI) file, read and written one key at a
// time the way the Windows profile functions do: every call reads the file
// again, a write changes or adds exactly one "key=value" line and keeps every
// other line (comments, unknown sections and keys, blank lines, line ends) as
// it was. Section and key names match without regard to ASCII case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The value of key in section within the profile text, blanks around it
// removed, then one pair of matching surrounding quotes (" or '); nullopt
// when the section or key is missing.
std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key);

// The profile text with key in section set to value: the key's first line in
// the section is rewritten as "key=value" (the key spelled as in the file), or
// a line is added after the section's last non-blank line, or the section is
// added at the end of the text.
std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value);

class IniProfile {
 public:
  explicit IniProfile(std::string path);

  const std::string& Path() const { return path_; }

  // Reading never fails: a missing or unreadable file reads as empty.
  std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
  // The value read by ParseInt32; one that is not an integer counts as missing.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const;
  // Any nonzero integer is true.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  // Throw WriteError ("Unable to write to <path>") when the file cannot be written; the file then
  // keeps its earlier content. Names or values that would break the line
  // structure (line breaks, "]" in a section, "=" in a key) throw
  // std::invalid_argument.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  // Writes "1" or "0".
  void WriteBool(std::string_view section, std::string_view key, bool value);

 private:
  std::string path_;
};
