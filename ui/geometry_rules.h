// Window geometry arithmetic, free of Qt: the main window keeps its picture
// area in proportion with the movie, and the overlay goes under the picture
// in full screen. Sizes are in pixels; every rounding is
// to the nearest integer with halves to the even neighbour, the ratios in
// double precision from the integer operands.
#pragma once

#include <cstdint>

// Heights of the controls that are not picture: status bar, subtitle strip,
// splitter and track bar. The toolbar is not part of it.
struct ExtraHeights {
  int32_t StatusBar = 0;
  int32_t Strip = 0;
  int32_t Splitter = 0;
  int32_t TrackBar = 0;
  int32_t Total() const { return StatusBar + Strip + Splitter + TrackBar; }
};

struct ClientExtent {
  int32_t Width = 0;
  int32_t Height = 0;
};

// The client size that shows a movie of videoWidth x videoHeight at scale.
ClientExtent FitClientSize(int32_t videoWidth, int32_t videoHeight, double scale, int32_t extraHeight);

// FitClientSize kept within an area of maxOuterWidth x maxOuterHeight for
// the whole window (frameDX/frameDY: the outer minus the client size). A fit
// that lies within it is FitClientSize's own; a larger one takes the largest
// scale below that does, the picture's proportion kept, never below 0.
ClientExtent FitClientSizeWithin(int32_t videoWidth, int32_t videoHeight, double scale, int32_t extraHeight,
                                 int32_t frameDX, int32_t frameDY, int32_t maxOuterWidth, int32_t maxOuterHeight);

// Where a window edge at start, length long, goes so that the window lies
// within the area [areaStart, areaStart + areaLength): unchanged when it does,
// else moved the least; at areaStart when it is longer than the area.
int32_t KeepWithin(int32_t start, int32_t length, int32_t areaStart, int32_t areaLength);

// The bottom edge of a window being dragged to (left, top, right): the height
// follows from the proposed client width. frameDX/frameDY are the outer minus
// the client size. videoWidth must not be 0.
int32_t SizingBottom(int32_t left, int32_t top, int32_t right, int32_t videoWidth, int32_t videoHeight,
                     int32_t extraHeight, int32_t frameDX, int32_t frameDY);

// The largest client size that the border rule allows on an area of
// maxOuterWidth x maxOuterHeight for the whole window (frameDX/frameDY: the
// outer minus the client size): the widest client width whose picture
// height, as SizingBottom gives it, leaves the strip, splitter, track bar
// and status bar within the area. Maximising the window gives this size.
// A movie that reports no size has no rule: the whole area.
ClientExtent LargestClientSizeWithin(int32_t videoWidth, int32_t videoHeight, int32_t extraHeight, int32_t frameDX,
                                     int32_t frameDY, int32_t maxOuterWidth, int32_t maxOuterHeight);

// The client width after the splitter moved: the picture height left by the
// window's outer height decides it. videoHeight must not be 0.
int32_t SplitterClientWidth(int32_t outerHeight, int32_t frameDY, int32_t extraHeight, int32_t videoWidth,
                            int32_t videoHeight);

// The top edge of the subtitle overlay in full screen: the lower edge of the
// movie picture scaled to the screen's width and centred vertically, kept at
// least capRows above the screen's bottom. The product is a 32-bit signed
// product and the divisions truncate toward zero. A movie that reports no
// width has no picture edge: the overlay then takes the capped place.
int32_t OverlayTop(int32_t screenWidth, int32_t screenHeight, int32_t videoWidth, int32_t videoHeight,
                   int32_t capRows = 80);

// How much larger the overlay's text is drawn in full screen: the chosen
// size is for a 480-line picture, so a screen of screenHeight lines draws it
// screenHeight / 480 times as large (never smaller than chosen).
double FullScreenTextScale(int screenHeight);
