// The placeholders of a multi-dimensional template: what a "*" stands for,
// and how many bytes of the line its placeholder text takes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tova {

struct MultiPlaceholder {
  enum class Kind { kText, kDate, kPageLabel, kField };

  Kind kind = Kind::kText;
  // The field number, 1 to FieldCatalog::kMaxFields (the limit of
  // highest_placeholder_field); 0 stands for the record number.
  uint16_t field = 0;
  // Records after (positive) or before (negative) the group's base record.
  int32_t offset = 0;
  // Bytes from the "*" on that the placeholder text is taken to cover: its
  // canonical form ("*", N, and the sign and K only when a digit follows the
  // sign), whatever leading zeros the template wrote.
  size_t length = 0;
};

// Field numbers up to this one are placeholders in every table, those of
// fields the table lacks giving blank slots.
inline constexpr uint16_t kFieldsOfEveryTable = 128;

// The highest field number that is a placeholder in a table of
// `field_count` fields: 128, or the table's own count when that is higher,
// so that a template's "*200" stays text for the tables of up to 128 fields
// it has always been text for.
uint16_t highest_placeholder_field(size_t field_count);

// Reads the placeholder whose "*" stands at `star`, in a zero-terminated
// line; a number above `highest_field` is text.  Never reads behind the
// terminating zero.
MultiPlaceholder read_multi_placeholder(const char* star,
                                        uint16_t highest_field);

}  // namespace tova
