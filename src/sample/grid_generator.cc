#include "sample/grid_generator.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "run/run.h"
#include "sample/box_chars.h"
#include "sample/generator_questions.h"
#include "sample/grid_columns.h"
#include "sample/row_text.h"

namespace tova {
namespace {

// "序号"
constexpr char kSerialHeading[] = "\xD0\xF2\xBA\xC5";
// " 数据库报表"
constexpr char kDefaultTitleTail[] =
    " \xCA\xFD\xBE\xDD\xBF\xE2\xB1\xA8\xB1\xED";
// "-- 完 --"
constexpr char kEndMark[] = "-- \xCD\xEA --";

enum Row : size_t {
  kTitle,
  kTitleGap,
  kTop,
  kHeadingFirst,
  kHeading,
  kHeadingLast,
  kHeadingRule,
  kFieldRow,
  kSpaceLine,
  kBottom,
  kPageFoot,
  kEnd,
  kRowCount
};

constexpr std::array<std::string_view, kRowCount> kTags = {
    "&title",       "&title", "&head",      "&head",   "&head",   "&head",
    "&head &inter", "&field", "&spaceline", "&bottom", "&bottom", "&end"};

// Room behind the box for the longest tag.
constexpr size_t kTagRoom = 12;
// "*^" goes 9 bytes before the end of the row and "-- 完 --" is 8 bytes, so
// the rows under a narrower box are laid out as if it were this wide.
constexpr size_t kNarrowestFoot = 10;

// Calls visit(column, start, width) for every column in use, left to right.
template <typename Visit>
void for_each_column(const GridColumns& columns, Visit visit) {
  size_t start = 2;
  for (size_t k = 0; k < columns.width.size(); ++k) {
    const auto width = static_cast<size_t>(columns.width[k]);
    if (width == 0) continue;
    visit(k, start, width);
    start += width + 2;
  }
}

void draw_box_row(std::string& row, const BoxStyle& style,
                  const GridColumns& columns) {
  put_text(row, 0, style.left);
  size_t end = 2;
  for_each_column(columns, [&](size_t, size_t start, size_t width) {
    for (size_t at = start; at < start + width; at += 2) {
      put_text(row, at, style.fill);
    }
    put_text(row, start + width, style.between);
    end = start + width + 2;
  });
  put_text(row, end - 2, style.right);
}

void draw_box(std::vector<std::string>& rows, const GridColumns& columns) {
  draw_box_row(rows[kTop], kTopBorder, columns);
  draw_box_row(rows[kHeadingFirst], kInterior, columns);
  draw_box_row(rows[kHeadingRule], kSeparator, columns);
  draw_box_row(rows[kBottom], kBottomBorder, columns);
  const auto width = static_cast<size_t>(columns.table_width);
  for (Row row : {kHeading, kHeadingLast, kFieldRow, kSpaceLine}) {
    rows[row].replace(0, width, rows[kHeadingFirst], 0, width);
  }
}

// Puts a name that is wider than its column into the heading rows: the
// first piece on top, the last one at the bottom, the middle one between.
void put_split_heading(std::vector<std::string>& rows, std::string_view name,
                       size_t start, size_t width) {
  const auto pieces = heading_pieces(name, width);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Row row = i == 0                   ? kHeadingFirst
                    : i + 1 == pieces.size() ? kHeadingLast
                                             : kHeading;
    put_text(rows[row], start + centred(width, pieces[i].size()), pieces[i]);
  }
}

// Fills in the headings and placeholders; true when a heading was split.
bool put_headings(std::vector<std::string>& rows, const GridColumns& columns,
                  const FieldCatalog& catalog) {
  bool split = false;
  for_each_column(columns, [&](size_t k, size_t start, size_t width) {
    put_text(rows[kFieldRow], start, "*" + std::to_string(k));
    // "序号" is centred like a name; its column, at least 4 bytes wide,
    // never splits it.
    const std::string_view name =
        k == 0 ? std::string_view(kSerialHeading)
               : std::string_view(catalog.fields[k - 1].name);
    if (name.size() <= width) {
      put_text(rows[kHeading], start + centred(width, name.size()), name);
    } else {
      put_split_heading(rows, name, start, width);
      split = true;
    }
  });
  return split;
}

// Writes the row's tag behind its text and ends the row there.
void put_tag(std::string& row, size_t at, std::string_view tag) {
  row.resize(at);
  row += tag;
}

void put_tags(std::vector<std::string>& rows, size_t width, size_t foot_width,
              bool split) {
  for (size_t row = 0; row < kRowCount; ++row) {
    if ((row == kHeadingFirst || row == kHeadingLast) && !split) continue;
    const bool foot = row == kPageFoot || row == kEnd;
    put_tag(rows[row], foot ? foot_width : width, kTags[row]);
  }
}

void put_foot(std::vector<std::string>& rows, size_t foot_width) {
  put_text(rows[kPageFoot], 1, "*#");
  put_text(rows[kPageFoot], foot_width - 9, "*^");
  put_text(rows[kEnd], centred(foot_width, sizeof kEndMark - 1), kEndMark);
}

}  // namespace

GeneratedTable build_grid(Run& run) {
  const GridColumns columns = choose_grid_columns(run);
  const auto width = static_cast<size_t>(columns.table_width);
  const size_t foot_width = std::max(width, kNarrowestFoot);

  GeneratedTable table;
  table.width = columns.table_width;
  table.tagged_rows_only = true;
  auto& rows = table.rows;
  rows.assign(kRowCount, std::string(width + kTagRoom, ' '));
  rows[kPageFoot].assign(foot_width + kTagRoom, ' ');
  rows[kEnd].assign(foot_width + kTagRoom, ' ');

  draw_box(rows, columns);
  const bool split = put_headings(rows, columns, run.catalog);
  put_foot(rows, foot_width);
  const std::string title = ask_title(run, kDefaultTitleTail, width);
  put_text(rows[kTitle], centred(width, title.size()), title);
  put_tags(rows, width, foot_width, split);
  return table;
}

}  // namespace tova
