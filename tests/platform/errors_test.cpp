// The runtime errors: one base type, and the exact texts of the error box.
#include "errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Each case throws through a std::function and is caught as RuntimeError, so every type must
// derive from it. ADD_FAILURE reports a case that throws nothing.
TEST(RuntimeErrors, EveryErrorIsARuntimeErrorWithItsExactMessage) {
  const struct {
    std::function<void()> raise;
    std::string message;
  } cases[] = {
      {[] { throw ConvertError("12a"); }, "'12a' is not a valid integer value"},
      {[] { throw FileOpenError("/home/u/My Film.srt"); }, "Cannot open file /home/u/My Film.srt"},
      {[] { throw FileCreateError("/tmp/tmpsub"); }, "Cannot create file /tmp/tmpsub"},
      {[] { throw WriteError("/home/u/set.ini"); }, "Unable to write to /home/u/set.ini"},
      {[] { throw RuntimeError("I/O error 5"); }, "I/O error 5"},
  };
  for (const auto& c : cases) {
    try {
      c.raise();
      ADD_FAILURE() << "nothing thrown for " << c.message;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.Message(), c.message);
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// Message() is a std::string and keeps the embedded NUL. what() is a C string, so it ends at that
// NUL and reads "'1".
TEST(RuntimeErrors, MessageKeepsAQuotedNulByte) {
  const std::string text("1\0", 2);
  const ConvertError e(text);
  EXPECT_EQ(e.Message(), "'" + text + "' is not a valid integer value");
  EXPECT_STREQ(e.what(), "'1");
}

}  // namespace
