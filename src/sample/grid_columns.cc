#include "sample/grid_columns.h"

#include <algorithm>
#include <string>

#include "platform/console_io.h"
#include "run/run.h"
#include "sample/generator_questions.h"
#include "sample/row_text.h"
#include "text/gb_chars.h"
#include "text/numbers.h"

namespace tova {
namespace {

// "报表中要 序号(记录号) 栏否? (N--不要,  其它键--要) "
constexpr char kSerialQuestion[] =
    "\xB1\xA8\xB1\xED\xD6\xD0\xD2\xAA \xD0\xF2\xBA\xC5(\xBC\xC7\xC2\xBC\xBA"
    "\xC5) \xC0\xB8\xB7\xF1? (N--\xB2\xBB\xD2\xAA,  \xC6\xE4\xCB\xFC\xBC\xFC--"
    "\xD2\xAA) ";
// "印<<"
constexpr char kFieldQuestionHead[] = "\xD3\xA1<<";
// ">>否? ( N--不要 )"
constexpr char kFieldQuestionTail[] = ">>\xB7\xF1? ( N--\xB2\xBB\xD2\xAA )";
// "Y      " and the type letter, then " 型 LEN="
constexpr char kWidthQuestionHead[] = "Y      ";
constexpr char kWidthQuestionType[] = " \xD0\xCD LEN=";
// "  请输入表中宽度: 默认="
constexpr char kWidthQuestionDefault[] =
    "  \xC7\xEB\xCA\xE4\xC8\xEB\xB1\xED\xD6\xD0\xBF\xED\xB6\xC8: "
    "\xC4\xAC\xC8\xCF=";
// "表宽超出 240"
constexpr char kTooWide[] = "\xB1\xED\xBF\xED\xB3\xAC\xB3\xF6 240";
// "表中至少要有一栏"
constexpr char kNoColumn[] =
    "\xB1\xED\xD6\xD0\xD6\xC1\xC9\xD9\xD2\xAA\xD3\xD0\xD2\xBB\xC0\xB8";

constexpr int kNarrowestSerialWidth = 4;
constexpr int kLargestWidthAnswer = 128;
constexpr int kLargestWidthDefault = 30;
constexpr size_t kHeadingRows = 3;

// Character fields longer than 3 bytes and memo fields shown as their texts
// are asked for their width; an answer that is not a number from 1 to 128
// takes the default shown.
int ask_width(Run& run, char type, int length) {
  const int fallback = std::min(length, kLargestWidthDefault);
  print_text(run.console, kWidthQuestionHead);
  print_text(run.console, std::string_view(&type, 1));
  print_text(run.console, kWidthQuestionType);
  print_text(run.console, std::to_string(length));
  print_text(run.console, kWidthQuestionDefault);
  print_text(run.console, std::to_string(fallback));
  print_text(run.console, " ");
  read_answer(run.input, run.work_text);
  const int answer = as_signed(parse_word(run.work_text.data()));
  return answer >= 1 && answer <= kLargestWidthAnswer ? answer : fallback;
}

int placeholder_length(int field_number) {
  return 1 + static_cast<int>(std::to_string(field_number).size());
}

// The column holds the field's placeholder, has an even width, and is wide
// enough for its name in three heading rows.
int column_width(Run& run, const Field& field, int field_number) {
  int width = field.width;
  if ((field.type == 'C' && field.length > 3) || field.memo) {
    width = ask_width(run, field.type, field.width);
  } else {
    print_line(run.console, "Y");
  }
  width = std::max(width, placeholder_length(field_number));
  width += width % 2;
  const auto name_length = static_cast<int>(field.name.size());
  if (name_length > 3 * width) width += 2;
  // Names mixing one- and two-byte characters can still need a fourth piece
  // in a narrow column.
  while (heading_pieces(field.name, static_cast<size_t>(width)).size() >
         kHeadingRows) {
    width += 2;
  }
  return width;
}

// The serial column holds the table's last record number: 4 bytes up to
// 9,999 records, else the smallest even width that holds its digits.
int serial_width(uint32_t record_count) {
  const auto digits = static_cast<int>(std::to_string(record_count).size());
  return std::max(kNarrowestSerialWidth, digits + digits % 2);
}

bool ask_serial_column(Run& run) {
  print_text(run.console, "\n");
  print_text(run.console, kSerialQuestion);
  if (read_key(run.input) == 'N') {
    print_line(run.console, "N");
    return false;
  }
  print_line(run.console, "Y");
  return true;
}

// Asks for each field; a field is taken when its column fits into the table.
void ask_field_columns(Run& run, GridColumns& columns) {
  ask_each_field(
      run, run.catalog, kFieldQuestionHead, kFieldQuestionTail,
      [&](int number, const Field& field) {
        const int width = column_width(run, field, number);
        if (columns.table_width + width + 2 > GridColumns::kMaxTableWidth) {
          print_line(run.console, kTooWide);
          return false;
        }
        columns.width[static_cast<size_t>(number)] = width;
        columns.table_width += width + 2;
        return true;
      });
}

}  // namespace

GridColumns choose_grid_columns(Run& run) {
  for (;;) {
    GridColumns columns;
    if (ask_serial_column(run)) {
      columns.width[0] = serial_width(run.catalog.record_count);
      columns.table_width += columns.width[0] + 2;
    }
    ask_field_columns(run, columns);
    if (columns.table_width > 2) return columns;
    print_line(run.console, kNoColumn);
  }
}

std::vector<std::string_view> heading_pieces(std::string_view name,
                                             size_t width) {
  std::vector<std::string_view> pieces;
  while (!name.empty()) {
    size_t length = whole_chars_within(name, width);
    // A character wider than the column still makes a piece of its own.
    if (length == 0) length = whole_chars_within(name, 2);
    pieces.push_back(name.substr(0, length));
    name.remove_prefix(length);
  }
  return pieces;
}

}  // namespace tova
