// The keys users of every movie player expect, as rules free of Qt: what a
// key reported by the keyboard hook does while the movie is full screen, and
// where a seek of some seconds lands.
#pragma once

#include <cstdint>

enum class PlayerKeyCommand { None, SeekBack, SeekForward, LeaveFullScreen, Quit };

// The command of a key (a virtual-key code) pressed in full screen: Left and
// Right seek, F leaves full screen as Escape does, Q quits. Escape and Space
// keep the full-screen handler's own meaning (leave, pause) and give None
// here, as does every other key.
PlayerKeyCommand FullScreenKeyCommand(int32_t virtualKey);

// The seconds a Left or Right press moves the movie.
inline constexpr int kSeekSeconds = 5;

// The frame seconds away from position at frameRate (rounded half to even),
// kept within the movie: not before frame 0 and, when length is known
// (greater than 0), not after its last frame, length - 1. A rate that is
// not usable leaves the position where it is.
int32_t SeekFrame(int32_t position, double frameRate, int seconds, int32_t length);
