/*
 * Asks the X server for the pointer state at the root window and reports whether any of the five
 * button bits is set in the reply's mask.
 */
#include "pointer_state.h"

#include <cstdlib>

#include "x11_access.h"

bool PointerButtonHeld() {
  const auto x11 = CurrentX11();
  if (!x11) return false;
  xcb_generic_error_t* error = nullptr;
  xcb_query_pointer_reply_t* reply =
      xcb_query_pointer_reply(x11->connection, xcb_query_pointer(x11->connection, x11->root), &error);
  std::free(error);
  // No reply counts as no button held.
  if (!reply) return false;
  constexpr uint16_t kButtons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3 |
                                XCB_KEY_BUT_MASK_BUTTON_4 | XCB_KEY_BUT_MASK_BUTTON_5;
  const bool held = (reply->mask & kButtons) != 0;
  std::free(reply);
  return held;
}
