// Keystrokes in the bytes a terminal sends: a function or cursor key is an
// escape sequence, a character of a UTF-8 terminal several bytes; each is one
// key of one character code, as a DOS keyboard gives it.
#pragma once

#include <cstddef>
#include <string_view>

namespace tova {

class ConsoleCodec;

struct TypedKey {
  unsigned char code;  // the key's character code, 0 for a key without one
  size_t length;       // the bytes the key takes from the front of the queue
  // False while more bytes could still belong to this key: an Escape that
  // may begin a sequence, a sequence or a character not yet ended.
  bool complete;
};

// The key that the queued bytes (not empty) begin with.  Ctrl-C is the break
// key, 0; "ESC [" and "ESC O" sequences are 0; an Escape followed by any
// other byte is 27; a character of several bytes gives the first byte of its
// GB2312 form ("?" when it has none).
TypedKey key_at_front(std::string_view queued, ConsoleCodec& codec);

}  // namespace tova
