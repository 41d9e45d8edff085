#include "view/report_view.h"

#include <algorithm>
#include <string>

#include "text/dos_text.h"
#include "text/gb_chars.h"
#include "text/report_lines.h"
#include "text/shown_bytes.h"

namespace tova {
namespace {

constexpr size_t kNarrowestRule = 40;
constexpr size_t kTabStop = 8;
constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kFormFeed = 0x0C;
// Blanks and dashes are shown in pieces of at most this many.
constexpr size_t kPiece = 4096;

std::string shown_byte(unsigned char byte) {
  std::string text;
  append_shown_byte(byte, text);
  return text;
}

class StringScreen : public ScreenSink {
 public:
  void show(std::string_view gb_text) override { text.append(gb_text); }
  std::string text;
};

}  // namespace

// Screen text goes on in pieces of a few KiB, not character by character.
void ReportView::emit(std::string_view text) {
  shown_.append(text);
  if (shown_.size() >= kPiece) pass_on();
}

// `count` times `c`, in pieces: a line of many thousand blanks or a rule
// as wide is never made whole.
void ReportView::emit_repeated(char c, size_t count) {
  for (size_t left = count; left > 0;) {
    const size_t n = std::min(left, kPiece);
    shown_.append(n, c);
    if (shown_.size() >= kPiece) pass_on();
    left -= n;
  }
}

// A gap line as it stands in the report.
void ReportView::emit_gap_line() {
  emit(kGapLine);
  emit("\n");
}

void ReportView::pass_on() {
  if (shown_.empty()) return;
  screen_.show(shown_);
  shown_.clear();
}

void ReportView::feed(std::string_view bytes) {
  std::string joined;
  if (!carry_.empty()) {
    joined = carry_;
    joined.append(bytes);
    carry_.clear();
    bytes = joined;
  }
  while (!bytes.empty()) {
    const size_t used = take(bytes);
    if (used == 0) {
      carry_.assign(bytes);  // at most three bytes of one character
      break;
    }
    bytes.remove_prefix(used);
  }
  pass_on();
}

// Takes what begins `bytes`: the bytes taken, 0 when they end inside a
// character.
size_t ReportView::take(std::string_view bytes) {
  const auto byte = static_cast<unsigned char>(bytes[0]);
  if (cr_held_) {
    cr_held_ = false;
    if (byte == '\n') {
      end_line();
      return 1;
    }
    take_control('\r');  // a CR of its own: overprinting
  }
  if (end_mark_held_) {
    end_mark_held_ = false;  // not the last byte: no end mark
    take_control(kEndOfFileByte);
  }
  if (escp_.in_command()) {
    take_command_byte(byte);
    return 1;
  }
  if (byte == '\r') {
    cr_held_ = true;
    return 1;
  }
  if (byte == kEndOfFileByte) {
    end_mark_held_ = true;
    return 1;
  }
  if (byte < 0x20 || byte == 0x7F) {
    take_control(byte);
    return 1;
  }
  if (may_be_paging_ && (byte == ' ' || byte == '^')) {
    hold(byte);
    return 1;
  }
  const GbChar c = gb_char_at(bytes);
  if (c.shape == GbShape::kUnfinished) return 0;
  const std::string_view character = bytes.substr(0, c.length);
  show_char(character,
            c.shape != GbShape::kInvalid && !is_control_char(character));
  return c.length;
}

void ReportView::take_control(unsigned char byte) {
  if (byte == '\n') {
    end_line();
  } else if (byte == kFormFeed) {
    form_feed();
  } else if (byte == '\t') {
    start_showing();
    show("\t", (columns_ / kTabStop + 1) * kTabStop - columns_, false);
  } else {
    start_showing();
    const std::string text = shown_byte(byte);
    show(text, text.size(), false);
    if (byte == kEsc) escp_.start();
  }
}

// A byte of a printer command: printable ASCII as it is, every other byte
// written out.  A line feed still ends the line on the screen.
void ReportView::take_command_byte(unsigned char byte) {
  escp_.take(byte);
  if (byte == '\n') {
    end_line();
    return;
  }
  start_showing();
  if (byte > 0x20 && byte < 0x7F) {
    const char c = static_cast<char>(byte);
    show(std::string_view(&c, 1), 1, false);
  } else {
    const std::string text = shown_byte(byte);
    show(text, text.size(), false);
  }
}

// A blank or a caret of a line that may still be a page-end or gap line.
void ReportView::hold(unsigned char byte) {
  if (byte == '^' && blanks_after_ == 0 && carets_ < 2) {
    ++carets_;
  } else if (byte == ' ' && carets_ == 0) {
    ++blanks_before_;
  } else if (byte == ' ' && carets_ == 2) {
    ++blanks_after_;
  } else {
    start_showing();
    const char c = static_cast<char>(byte);
    show(std::string_view(&c, 1), 1, byte != ' ');
  }
}

bool ReportView::holds_anything() const {
  return may_be_paging_ && blanks_before_ + carets_ + blanks_after_ > 0;
}

// The line shows something: the gap lines before it come first, and what
// it held, since it is no page-end or gap line.
void ReportView::start_showing() {
  if (!line_started_) {
    line_started_ = true;
    show_gap_lines();
  }
  if (!may_be_paging_) return;
  may_be_paging_ = false;
  for (const auto& [count, c] :
       {std::pair{blanks_before_, ' '}, std::pair{carets_, '^'},
        std::pair{blanks_after_, ' '}}) {
    if (count == 0) continue;
    emit_repeated(c, count);
    columns_ += count;
    ink_ = ink_ || c != ' ';
  }
  blanks_before_ = carets_ = blanks_after_ = 0;
}

void ReportView::show_char(std::string_view c, bool whole) {
  start_showing();
  if (whole) {
    show(c, c.size(), c != " ");
    return;
  }
  std::string text;
  for (char b : c) append_shown_byte(static_cast<unsigned char>(b), text);
  show(text, text.size(), false);
}

void ReportView::show(std::string_view text, size_t columns, bool ink) {
  emit(text);
  columns_ += columns;
  ink_ = ink_ || ink;
}

// The held line is blanks, then carets, then blanks (hold() sees to it), so
// it is the page-end line of report_lines.h when it has two carets, and the
// gap line when it is one blank.
void ReportView::end_line() {
  if (may_be_paging_ && !line_started_) {
    if (carets_ == 2) {
      show_gap_lines();
      page_end();
      close_line();
      return;
    }
    if (carets_ == 0 && blanks_before_ == 1) {
      ++gap_lines_;
      close_line();
      return;
    }
  }
  start_showing();
  emit("\n");
  close_line();
}

// The next line begins, where a page-end or gap line may stand again.
void ReportView::close_line() {
  widest_ = std::max(widest_, columns_);
  line_started_ = false;
  may_be_paging_ = !escp_.in_command();
  blanks_before_ = carets_ = blanks_after_ = 0;
  columns_ = 0;
}

// A form feed ends the page where it stands; the rest of the line goes on
// at the top of the next.
void ReportView::form_feed() {
  const bool shown_before = line_started_ || holds_anything();
  start_showing();
  if (shown_before) emit("\n");
  widest_ = std::max(widest_, columns_);
  page_end();
  columns_ = 0;
}

// One gap line is a line fed; a run of them ends the page.
void ReportView::show_gap_lines() {
  const size_t gap_lines = gap_lines_;
  gap_lines_ = 0;
  if (gap_lines >= kGapLinesOfAPageEnd) {
    page_end();
  } else if (gap_lines == 1) {
    emit_gap_line();
    widest_ = std::max<size_t>(widest_, 1);
  }
}

void ReportView::page_end() {
  rule("page " + std::to_string(++pages_ended_));
  widest_ = 0;
  ink_ = false;
}

// "---- label ----...", as wide as the widest line of its page.
void ReportView::rule(std::string_view label) {
  std::string line = "---- ";
  line.append(label);
  line += ' ';
  const size_t width = std::max({widest_, kNarrowestRule, line.size() + 4});
  emit(line);
  emit_repeated('-', width - line.size());
  emit("\n");
}

void ReportView::finish() {
  // A character cut off by the end.
  if (!carry_.empty()) show_char(carry_, false);
  carry_.clear();
  if (cr_held_) take_control('\r');
  cr_held_ = false;
  const bool ended = end_mark_held_;
  // A last line without its line end.
  if (line_started_ || holds_anything()) {
    start_showing();
    emit("\n");
    close_line();
  }
  // Gap lines behind the last line end a page when the end mark follows
  // them, as on paper; without it the run stopped there, and they are lines.
  if (ended) {
    show_gap_lines();
  } else {
    for (; gap_lines_ > 0; --gap_lines_) emit_gap_line();
  }
  std::string label =
      ended ? "end of report" : "no end mark: the run stopped early";
  if (ink_) label = "page " + std::to_string(pages_ended_ + 1) + ", " + label;
  rule(label);
  pass_on();
}

std::string report_screen_text(std::string_view report) {
  StringScreen screen;
  ReportView view(screen);
  view.feed(report);
  view.finish();
  return screen.text;
}

}  // namespace tova
