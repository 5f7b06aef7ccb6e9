// "Save Synchronized Subtitle As...": the name offered and the files a save
// writes.
#pragma once

#include <string>
#include <vector>

// The name offered: the subtitle's own with ".synced" before its extension
// ("Film.srt" -> "Film.synced.srt"); a bitmap set is saved by its .idx.
std::string SynchronizedNameFor(const std::string& subtitleFile, bool bitmapSet);

// The files a save to chosen writes: chosen itself for a text subtitle; for
// a bitmap set the .idx (".idx" added unless it ends so) and
// the pictures beside it under the same name, with the source's .sub
// extension (subExtension, ".sub" or ".SUB").
std::vector<std::string> FilesToWrite(const std::string& chosen, bool bitmapSet, const std::string& subExtension);
