// FoxPro's binary field types as text: integer (I), currency (Y), double (B)
// and date-time (T), shown right-aligned in a width that holds every value of
// the type; and the fields whose bytes are no text (Field::hidden), shown
// blank.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "run/field_catalog.h"

namespace tova {

enum class BinaryKind : uint8_t {
  kNone,  // text as stored: C, N, D, L, M and every other type
  kInteger,
  kCurrency,
  kDouble,
  kDateTime,
  kBlank,  // the hidden fields: null flags, general and picture fields
};

// The stored sizes of the binary types: 4 bytes for I, 8 for Y, B and T.
inline constexpr uint8_t kBinaryIntegerSize = 4;
inline constexpr uint8_t kBinaryEightBytes = 8;

// The kind of the field, by its (upper-cased) type letter and stored
// length.  A binary type whose length is not its size is text like any
// unknown type; the hidden fields (Field::hidden) are blank.  Inline: every
// field of every record loaded asks it.
inline BinaryKind binary_kind(const Field& field) {
  switch (field.type) {
    case 'I':
      return field.length == kBinaryIntegerSize ? BinaryKind::kInteger
                                                : BinaryKind::kNone;
    case 'Y':
      return field.length == kBinaryEightBytes ? BinaryKind::kCurrency
                                               : BinaryKind::kNone;
    case 'B':
      return field.length == kBinaryEightBytes ? BinaryKind::kDouble
                                               : BinaryKind::kNone;
    case 'T':
      return field.length == kBinaryEightBytes ? BinaryKind::kDateTime
                                               : BinaryKind::kNone;
    default:
      return field.hidden() ? BinaryKind::kBlank : BinaryKind::kNone;
  }
}

// The width the field's values are shown in: the stored length for text and
// blank fields, 11 for I, 21 for Y, 20 for B, 17 for T.
size_t shown_width(BinaryKind kind, uint8_t length);

// Writes the shown text of the stored bytes (exactly the type's size) into
// all of `shown` (its shown_width bytes), right-aligned and blank-filled.
// For a double, `decimals` is the field's decimal count.
void show_binary(BinaryKind kind, uint8_t decimals,
                 std::span<const char> stored, std::span<char> shown);

}  // namespace tova
