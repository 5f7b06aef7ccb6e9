// Runtime errors with the exact messages the user sees in the error box.
#pragma once

#include <stdexcept>
#include <string>

class RuntimeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "'%s' is not a valid integer value"
class ConvertError : public RuntimeError {
 public:
  explicit ConvertError(const std::string& text);
};

// "Cannot open file %s"
class FileOpenError : public RuntimeError {
 public:
  explicit FileOpenError(const std::string& path);
};

// "Cannot create file %s"
class FileCreateError : public RuntimeError {
 public:
  explicit FileCreateError(const std::string& path);
};
