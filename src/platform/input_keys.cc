#include "platform/input_keys.h"

#include <string>

#include "platform/console_codec.h"

namespace tova {
namespace {

constexpr unsigned char kEscape = 27;
constexpr unsigned char kCtrlC = 3;

unsigned char byte_at(std::string_view bytes, size_t i) {
  return static_cast<unsigned char>(bytes[i]);
}

bool is_final_byte(unsigned char b) {
  return b >= 0x40 && b <= 0x7E;
}
// Parameter and intermediate bytes of a sequence.
bool is_inner_byte(unsigned char b) {
  return b >= 0x20 && b <= 0x3F;
}

// "ESC [" or "ESC O", parameters, and one final byte; the Linux console's
// function keys are "ESC [ [" and a letter.
TypedKey escape_sequence(std::string_view queued) {
  size_t i = 2;
  if (byte_at(queued, 1) == '[' && queued.size() > 2 && queued[2] == '[') {
    if (queued.size() < 4) return {0, queued.size(), false};
    return {0, 4, true};
  }
  for (; i < queued.size(); ++i) {
    const unsigned char b = byte_at(queued, i);
    if (is_final_byte(b)) return {0, i + 1, true};
    // A byte that cannot stand in a sequence ends it, and stays a key.
    if (!is_inner_byte(b)) return {0, i, true};
  }
  return {0, queued.size(), false};
}

TypedKey escape_key(std::string_view queued) {
  if (queued.size() < 2) return {kEscape, 1, false};
  if (queued[1] == '[' || queued[1] == 'O') return escape_sequence(queued);
  return {kEscape, 1, true};
}

TypedKey character_key(std::string_view queued, ConsoleCodec& codec) {
  const size_t length = codec.typed_char_length(queued);
  const bool complete = length != 0;
  const std::string_view typed =
      queued.substr(0, complete ? length : queued.size());
  const std::string taken = codec.from_keyboard(typed);
  const unsigned char code =
      taken.empty() ? 0 : static_cast<unsigned char>(taken[0]);
  return {code, typed.size(), complete};
}

}  // namespace

TypedKey key_at_front(std::string_view queued, ConsoleCodec& codec) {
  const unsigned char first = byte_at(queued, 0);
  if (first == kCtrlC) return {0, 1, true};
  if (first == kEscape) return escape_key(queued);
  if (first < 0x80) return {first, 1, true};
  return character_key(queued, codec);
}

}  // namespace tova
