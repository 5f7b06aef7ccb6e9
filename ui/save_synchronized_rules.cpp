/*
 * Builds the suggested save name and the list of files a save writes, working on names alone;
 * nothing here looks at the disk.
 */
#include "save_synchronized_rules.h"

#include "file_match.h"
#include "file_name.h"

std::string SynchronizedNameFor(const std::string& subtitleFile, bool bitmapSet) {
  const std::string ext = bitmapSet ? ".idx" : std::string(ExtractFileExt(subtitleFile));
  return ChangeFileExt(subtitleFile, "") + ".synced" + ext;
}

std::vector<std::string> FilesToWrite(const std::string& chosen, bool bitmapSet, const std::string& subExtension) {
  if (!bitmapSet) return {chosen};
  const std::string ext(ExtractFileExt(chosen));
  // For a bitmap set, "Out" becomes "Out.idx" plus "Out.sub", while "Out.IDX" is kept as chosen
  // and its pictures go to "Out.sub".
  const std::string idx = EqualIgnoringAsciiCase(ext, ".idx") ? chosen : chosen + ".idx";
  return {idx, ChangeFileExt(idx, subExtension.empty() ? ".sub" : subExtension)};
}
