#include "sample/card_generator.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.h"
#include "sample/generator_questions.h"
#include "sample/row_text.h"
#include "text/console_text.h"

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

// "┃" and "│"
constexpr char kEdge[] = "\xA9\xA7";
constexpr char kDivider[] = "\xA9\xA6";
// "━" and "─"
constexpr char kHeavyFill[] = "\xA9\xA5";
constexpr char kLightFill[] = "\xA9\xA4";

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

int value_lines(const Field& field) {
  return (field.length + kValueLineBytes - 1) / kValueLineBytes;
}

// Asks until the field's lines fit into the card or the operator declines
// the field.
void ask_card_field(Run& run, std::vector<CardField>& chosen, int& total,
                    int number) {
  const Field& field = run.catalog.fields[static_cast<size_t>(number - 1)];
  if (field.type == 'M') return;
  for (bool asked_again = false;; asked_again = true) {
    if (!wants_field(run, kFieldQuestionHead, field.name, kFieldQuestionTail,
                     asked_again)) {
      return;
    }
    print_line(run, "Y");
    const int lines = value_lines(field);
    if (total + lines <= kMaxValueLines) {
      // A field of length 0 has nothing to show and leaves no trace.
      if (lines > 0) chosen.push_back({number, &field, lines});
      total += lines;
      return;
    }
    print_line(run, kTooLong);
  }
}

std::vector<CardField> choose_card_fields(Run& run) {
  const int field_count = static_cast<int>(
      std::min<size_t>(run.catalog.fields.size(), FieldCatalog::kMaxFields));
  std::vector<CardField> chosen;
  int total = 0;
  for (int number = 1; number <= field_count; ++number) {
    ask_card_field(run, chosen, total, number);
  }
  return chosen;
}

// A rule: the fill across the card, and the characters at the left edge,
// the column divider and the right edge.
std::string rule(std::string_view fill, std::string_view left,
                 std::string_view middle, std::string_view right) {
  std::string row;
  while (row.size() < kCardWidth) row += fill;
  put_text(row, 0, left);
  put_text(row, kDividerAt, middle);
  put_text(row, kRightEdgeAt, right);
  return row;
}

// "┏", "┯", "┓" over "━"
std::string top_rule() {
  return rule(kHeavyFill, "\xA9\xB3", "\xA9\xD3", "\xA9\xB7");
}
// "┠", "┼", "┨" over "─"
std::string field_rule() {
  return rule(kLightFill, "\xA9\xC4", "\xA9\xE0", "\xA9\xCC");
}
// "┗", "┷", "┛" over "━"
std::string bottom_rule() {
  return rule(kHeavyFill, "\xA9\xBB", "\xA9\xDB", "\xA9\xBF");
}

std::string continuation_rule() {
  std::string row(kCardWidth, ' ');
  put_text(row, 0, kEdge);
  put_text(row, kDividerAt, kDivider);
  put_text(row, kRightEdgeAt, kEdge);
  return row;
}

std::string content_line(const CardField& chosen) {
  std::string row = continuation_rule();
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
    if (i > 0) rows.push_back(field_rule());
    for (int line = 0; line < chosen[i].lines; ++line) {
      if (line > 0) rows.push_back(continuation_rule());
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
  rows.push_back(top_rule());
  put_content(rows, chosen);
  rows.push_back(bottom_rule());
  rows.push_back(date_and_page_row());
  return table;
}

}  // namespace tova
