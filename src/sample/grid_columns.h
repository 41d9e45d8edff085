// The columns of a generated grid: which fields the operator prints and how
// wide each column is, asked field by field.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "run/field_catalog.h"

namespace tova {

struct Run;

struct GridColumns {
  static constexpr int kMaxTableWidth = 240;

  // Entry 0 is the serial-number column, entry k the column of field number
  // k (catalogue index k - 1); 0 means no column.  Widths in use are even.
  std::array<int, FieldCatalog::kMaxFields + 1> width{};
  // The box's width: the left edge, and each column with the separator or
  // right edge behind it.
  int table_width = 2;
};

// Asks for the serial column and every field that a table can show (memo
// fields only with their memo file).  A grid without any column is refused
// and the questions start over.
GridColumns choose_grid_columns(Run& run);

// A field name cut into heading pieces: each the longest run of whole
// characters that fits in `width` bytes.  A name that fits is one piece.
std::vector<std::string_view> heading_pieces(std::string_view name,
                                             size_t width);

}  // namespace tova
