// The timestamp of the WebVTT layout, shared by its timing lines and the
// inline timestamps of its cue texts ("<00:01.500>").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Reads the timestamp at the start of text: "mm:ss.fff" or "h:mm:ss.fff",
// the hours of any number of digits (a first part that is not two digits or
// is above 59 makes it the hours), minutes and seconds of two digits each up
// to 59, then a dot and at least one digit of fraction, taken to the
// millisecond as the other layouts take it (".5" is 500 ms, digits after the
// third are dropped). Returns the bytes it took, 0 when text does not start
// with a timestamp; ms gets the time in milliseconds, held at the top of the
// 32-bit range however many hours are written.
size_t ReadWebVttTimestamp(std::string_view text, int32_t& ms);
