/*
 * Each constructor joins its text or path into a fixed message and passes it to RuntimeError.
 */
#include "errors.h"

ConvertError::ConvertError(const std::string& text)
    : RuntimeError("'" + text + "' is not a valid integer value") {}

FileOpenError::FileOpenError(const std::string& path) : RuntimeError("Cannot open file " + path) {}

FileCreateError::FileCreateError(const std::string& path)
    : RuntimeError("Cannot create file " + path) {}

WriteError::WriteError(const std::string& path) : RuntimeError("Unable to write to " + path) {}
