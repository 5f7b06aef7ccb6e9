/*
 * Maps a control command code to the argument bytes that follow it, with -1 ending the sequence.
 */
#include "spu_control.h"

namespace pashti {

int SpuArgumentBytes(uint8_t code) {
  switch (code) {
    case 0x00: case 0x01: case 0x02: return 0;
    case 0x03: case 0x04: return 2;
    case 0x05: case 0x85: return 6;
    case 0x06: return 4;
    case 0x86: return 8;
    case 0x83: return 768;
    case 0x84: return 256;
    default: return -1;
  }
}

}  // namespace pashti
