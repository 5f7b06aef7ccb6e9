// The program's runtime errors, with the exact messages the user sees in
// the error box. Every error the program raises itself is a RuntimeError.
#pragma once

#include <stdexcept>
#include <string>

class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(const std::string& message) : std::runtime_error(message), message_(message) {}
  explicit RuntimeError(const char* message) : RuntimeError(std::string(message)) {}
  // The whole message, also when the text it quotes holds a NUL byte (what()
  // ends there).
  const std::string& Message() const noexcept { return message_; }

 private:
  std::string message_;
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

// "Unable to write to %s"
class WriteError : public RuntimeError {
 public:
  explicit WriteError(const std::string& path);
};
