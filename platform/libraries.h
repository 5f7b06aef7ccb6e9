// C declarations of the three outside libraries the program calls:
//   QuorvexDll (movie playback, 14 functions), Pashti (bitmap subtitles,
//   8 functions) and Ondrel (keyboard hook, 2 functions).
// The program sees the libraries only through these functions; tests link
// scripted doubles with the same symbols in place of the real libraries.
// "Out integer" arguments are pointers.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QV_EXPORT __attribute__((visibility("default")))

// A window handle is the address of the QWidget that stands for the window
// (the movie panel for PlayFile). Libraries post window messages to it.
typedef void* QvWindowHandle;

// ---- QuorvexDll: movie playback ----
QV_EXPORT int32_t PlayFile(const char* path, QvWindowHandle window);
QV_EXPORT int32_t PlayMovie(void);
QV_EXPORT int32_t PauseMovie(void);
QV_EXPORT int32_t StopMovie(void);
QV_EXPORT int32_t GetDur(int32_t* frames);
QV_EXPORT int32_t GetPos(int32_t* frame);
QV_EXPORT int32_t SetPos(int32_t frame);
QV_EXPORT int32_t GetFrameRate(int32_t* millifps);
QV_EXPORT int32_t GetVideoWH(int32_t* width, int32_t* height);
QV_EXPORT int32_t SizeChange(void);
QV_EXPORT int32_t GraphNotify(void);
QV_EXPORT int32_t SetFullScreen(int32_t flag);
// 1 when path is a movie the library can play (a video stream it can decode,
// with at least one of its packets), 0 otherwise. Asked before anything is
// played, so that a file named on the command line can be refused at once.
// Any thread: it runs before the application object exists, beside it.
QV_EXPORT int32_t ProbeMovie(const char* path);
// Starts the playback engine on a thread of the library's own and returns at
// once, so that the first PlayFile finds it ready; without it the first
// PlayFile starts it. GUI thread, once the application object exists.
QV_EXPORT int32_t PrepareEngine(void);

// ---- Pashti: idx/sub bitmap subtitles ----
// path: the set's path without extension; path + ".idx" and path + ".sub".
QV_EXPORT int32_t LoadVobSubFile(const char* path);
// Highest language index to ask for; negative: none.
QV_EXPORT int32_t GetLangNum(void);
// Writes a NUL-terminated name (at most 255 characters) into a 256-byte buffer.
QV_EXPORT int32_t GetLangName(int32_t index, char* buffer256);
QV_EXPORT int32_t SetCurrentLang(int32_t index);
// Only the low byte counts: nonzero when a picture is due at that time.
QV_EXPORT int32_t GetFrame(int32_t milliseconds);
QV_EXPORT int32_t GetCurrentIndex(void);
// Pixels: 4 bytes each (blue, green, red, opacity), rows top to bottom.
// rect: Left, Top, Right, Bottom.
QV_EXPORT int32_t GetDataPointer(uint8_t** pixels, int32_t* rect4);
// The times of the chosen language's pictures, in order: for each, its start
// and its end (ms, the end not included) into startEnd, as many pairs as
// capacity allows. Returns how many pictures the language has (call again
// with more room when that exceeds capacity); 0 with none or on failure.
QV_EXPORT int32_t GetPictureTimes(int32_t* startEnd, int32_t capacity);

// ---- Ondrel: keyboard hook ----
QV_EXPORT int32_t SetHook(void);
QV_EXPORT int32_t FreeHook(void);

#ifdef __cplusplus
}
#endif
