// Checks on another process of this program before it may be ended: a stale
// instance is ended only when it runs our own executable under our own user.
#pragma once

#include <sys/types.h>

// True when pid is a live process other than this one whose executable is the
// same file as ours (/proc/<pid>/exe and /proc/self/exe name one file) and
// whose real user is ours.
bool ProcessRunsOurExecutable(pid_t pid);

// Ends pid at once (SIGKILL) when ProcessRunsOurExecutable(pid) holds. The
// process is pinned through a pid file descriptor while it is checked, so a
// pid reused in between is never hit. Returns whether the signal was sent;
// does not wait for the process to end.
bool EndProcessIfOurs(pid_t pid);
