// The placeholders of a multi-dimensional template: what a "*" stands for,
// and how many bytes of the line its placeholder text takes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tova {

struct MultiPlaceholder {
  enum class Kind { kText, kDate, kPageLabel, kField };

  Kind kind = Kind::kText;
  // The field number, 1 to FieldCatalog::kMaxFields; 0 stands for the
  // record number.
  uint16_t field = 0;
  // Records after (positive) or before (negative) the group's base record.
  int32_t offset = 0;
  // Bytes from the "*" on that the placeholder text is taken to cover: its
  // canonical form ("*", N, and the sign and K only when a digit follows the
  // sign), whatever leading zeros the template wrote.
  size_t length = 0;
};

// Reads the placeholder whose "*" stands at `star`, in a zero-terminated
// line.  Never reads behind the terminating zero.
MultiPlaceholder read_multi_placeholder(const char* star);

}  // namespace tova
