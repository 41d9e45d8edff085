#include "sample/card_generator.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console_io.h"
#include "run/run.h"
#include "sample/box_chars.h"
#include "sample/generator_questions.h"
#include "sample/row_text.h"
#include "text/gb_chars.h"

namespace tova {
namespace {

// "打印字段<<"
constexpr char kFieldQuestionHead[] = "\xB4\xF2\xD3\xA1\xD7\xD6\xB6\xCE<<";
// ">>否? ( N--不要  其他键--要 ) "
constexpr char kFieldQuestionTail[] =
    ">>\xB7\xF1? ( N--\xB2\xBB\xD2\xAA  \xC6\xE4\xCB\xFB\xBC\xFC--\xD2\xAA ) ";
// " 数据库单记录卡片"
constexpr char kDefaultTitleTail[] =
    " \xCA\xFD\xBE\xDD\xBF\xE2\xB5\xA5\xBC\xC7\xC2\xBC\xBF\xA8\xC6\xAC";
// " 记录号 = *0"
constexpr char kRecordNumberRow[] = " \xBC\xC7\xC2\xBC\xBA\xC5 = *0";
// "卡片超出 400 行"
constexpr char kTooLong[] = "\xBF\xA8\xC6\xAC\xB3\xAC\xB3\xF6 400 \xD0\xD0";

constexpr size_t kCardWidth = 84;
constexpr size_t kLabelAt = 2;
constexpr size_t kLabelWidth = 10;
constexpr size_t kDividerAt = 12;
constexpr size_t kValueAt = 14;
constexpr size_t kRightEdgeAt = 82;
constexpr size_t kDateAt = 3;
constexpr size_t kPageAt = 74;
// Bytes of a value that one content line stands for.
constexpr int kValueLineBytes = 67;
// Beside the value lines and the rules between them the card has the title,
// the record-number row, the top and bottom rules and the date row.
constexpr int kMaxValueLines = (TemplateLines::kMaxLines - 4) / 2;

struct CardField {
  int number;  // the field number of the placeholder
  const Field* field;
  int lines;
};

// A memo's text gets the lines of a few sentences; the rest of a longer
// one is for templates written by hand.
constexpr int kMemoValueLines = 4;

int value_lines(const Field& field) {
  if (field.memo) return kMemoValueLines;
  return (field.width + kValueLineBytes - 1) / kValueLineBytes;
}

// Asks for each field; a field is taken when its lines fit into the card.
std::vector<CardField> choose_card_fields(Run& run) {
  std::vector<CardField> chosen;
  int total = 0;
  ask_each_field(run, run.catalog, kFieldQuestionHead, kFieldQuestionTail,
                 [&](int number, const Field& field) {
                   print_line(run.console, "Y");
                   const int lines = value_lines(field);
                   if (total + lines > kMaxValueLines) {
                     print_line(run.console, kTooLong);
                     return false;
                   }
                   // A field of length 0 has nothing to show and leaves no
                   // trace.
                   if (lines > 0) chosen.push_back({number, &field, lines});
                   total += lines;
                   return true;
                 });
  return chosen;
}

// A rule of the card in one of the box's styles: the fill across the card,
// the left edge, the column divider and the right edge.
std::string rule(const BoxStyle& style) {
  std::string row;
  while (row.size() < kCardWidth) row += style.fill;
  put_text(row, 0, style.left);
  put_text(row, kDividerAt, style.between);
  put_text(row, kRightEdgeAt, style.right);
  return row;
}

std::string content_line(const CardField& chosen) {
  std::string row = rule(kInterior);
  const std::string& name = chosen.field->name;
  put_text(row, kLabelAt,
           name.substr(0, whole_chars_within(name, kLabelWidth)));
  put_text(row, kValueAt, "*" + std::to_string(chosen.number));
  return row;
}

std::string date_and_page_row() {
  std::string row(kCardWidth, ' ');
  put_text(row, kDateAt, "*#");
  put_text(row, kPageAt, "*^");
  return row;
}

// The content lines of the chosen fields, a continuation rule between the
// lines of one field and a field rule between fields.
void put_content(std::vector<std::string>& rows,
                 const std::vector<CardField>& chosen) {
  for (size_t i = 0; i < chosen.size(); ++i) {
    if (i > 0) rows.push_back(rule(kSeparator));
    for (int line = 0; line < chosen[i].lines; ++line) {
      if (line > 0) rows.push_back(rule(kInterior));
      rows.push_back(content_line(chosen[i]));
    }
  }
}

}  // namespace

GeneratedTable build_card(Run& run) {
  const std::string title = ask_title(run, kDefaultTitleTail, kCardWidth);
  const std::vector<CardField> chosen = choose_card_fields(run);

  GeneratedTable table;
  table.width = static_cast<int>(kCardWidth);
  auto& rows = table.rows;
  rows.push_back(std::string(centred(kCardWidth, title.size()), ' ') + title);
  rows.push_back(kRecordNumberRow);
  rows.push_back(rule(kTopBorder));
  put_content(rows, chosen);
  rows.push_back(rule(kBottomBorder));
  rows.push_back(date_and_page_row());
  return table;
}

}  // namespace tova
