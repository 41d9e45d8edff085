// ReportOutput::write_line: one report line laid out, its escapes expanded
// in printer mode, written, and the keyboard looked at.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/input.h"
#include "platform/text_file.h"
#include "printer/code_table.h"
#include "printer/report_output.h"
#include "run/page_state.h"
#include "run/run_settings.h"
#include "text/ascii.h"
#include "text/numbers.h"
#include "text/text_edit.h"

namespace tova {
namespace {

constexpr char kCaret = '^';

// The line while it is edited: its text is buffer[0, length) and a zero byte
// stands behind it.  Expansions may put zero bytes into the text, so the
// length is counted, never searched for.
class EditedLine {
 public:
  explicit EditedLine(std::span<char> buffer) : buffer_(buffer) {}

  std::span<char> buffer() const { return buffer_; }
  // How far into the buffer the editing wrote.
  size_t reach() const { return reach_; }
  char* data() const { return buffer_.data(); }
  size_t length() const { return length_; }
  char at(size_t i) const { return buffer_[i]; }
  std::string_view text() const { return {buffer_.data(), length_}; }

  // The longest text that leaves room for the terminator.
  size_t limit() const { return buffer_.size() - 1; }

  void set_length(size_t length) {
    length_ = length;
    buffer_[length_] = '\0';
    reach_ = std::max(reach_, length_ + 1);
  }

  // Puts `bytes` in place of the `count` bytes at `at`; the tail moves.
  // When the result would not fit, the line is cut at the end of the buffer,
  // its last byte becomes the line end, and false is returned.
  bool replace(size_t at, size_t count, std::string_view bytes) {
    const size_t tail = length_ - (at + count);
    const size_t grown = at + bytes.size() + tail;
    if (grown <= limit()) {
      std::memmove(data() + at + bytes.size(), data() + at + count, tail);
      bytes.copy(data() + at, bytes.size());
      set_length(grown);
      return true;
    }
    const size_t tail_to = at + bytes.size();
    if (tail_to < limit()) {
      std::memmove(data() + tail_to, data() + at + count,
                   std::min(tail, limit() - tail_to));
    }
    bytes.copy(data() + at, limit() - at);
    buffer_[limit() - 1] = '\n';
    set_length(limit());
    return false;
  }

 private:
  std::span<char> buffer_;
  size_t length_ = 0;
  size_t reach_ = 0;
};

// What every line gets: the margin in front (the text cut where it would
// leave no room for the line end), trailing blanks off, the line end behind.
// An all-blank line loses its margin too.  The line is laid out without its
// margin, which comes back as the number of blanks that go in front of it:
// a file gets them straight, and only printer mode moves the text for them.
size_t lay_out_behind_margin(EditedLine& line, size_t given, uint16_t margin) {
  const size_t room = line.limit() - 1;  // for the text before the line end
  const size_t blanks = std::min<size_t>(margin, room);
  const size_t kept = std::min(given, room - blanks);
  const size_t end = length_without_trailing_blanks({line.data(), kept});
  line.data()[end] = '\n';
  line.set_length(end + 1);
  return end == 0 ? 0 : blanks;
}

// The margin put into the line in front of its text, for the escapes, whose
// positions count from the line's start.
void put_margin_in(EditedLine& line, size_t blanks) {
  if (blanks == 0) return;
  std::memmove(line.data() + blanks, line.data(), line.length());
  std::memset(line.data(), ' ', blanks);
  line.set_length(blanks + line.length());
}

// Removes the first "^^"; true when there was one.
bool take_page_break(EditedLine& line) {
  const size_t at = line.text().find("^^");
  if (at == std::string_view::npos) return false;
  line.replace(at, 2, {});
  return true;
}

// Reads `digits` characters at `at` as a number and puts its low byte in
// their place (the line only shrinks).  False when they do not lie wholly
// within the text.
bool take_parameter(EditedLine& line, size_t at, int digits) {
  const size_t width = static_cast<size_t>(digits);
  if (at + width > line.length()) return false;
  char number[4] = {};
  std::memcpy(number, line.data() + at, width);
  const char value = static_cast<char>(parse_word(number) & 0xFF);
  line.replace(at, width, std::string_view(&value, 1));
  return true;
}

// "^" and a letter at `caret`: the letter's code and its parameters.
// Returns where the scan goes on.
size_t expand_letter(EditedLine& line, size_t caret,
                     const PrinterCodeTable& table) {
  const auto area =
      code_area(table, static_cast<char>(upper_ascii(line.at(caret + 1))));
  if (area.empty()) return caret + 1;
  const auto descriptor = descriptor_of(area[0]);
  const auto code = descriptor ? area.subspan(1) : area;
  const std::string_view bytes(reinterpret_cast<const char*>(code.data()),
                               code.size());
  if (!line.replace(caret, 2, bytes)) return line.length();
  size_t at = caret + bytes.size();
  if (!descriptor || descriptor->digits == 0) return at;
  for (int i = 0; i < descriptor->count; ++i) {
    if (!take_parameter(line, at, descriptor->digits)) break;
    ++at;
  }
  return at;
}

int decimal_width(int value) {
  return value >= 100 ? 3 : value >= 10 ? 2 : 1;
}

// "^(" at `caret`: "^(n)" becomes the byte n when n is 0..255 and the text
// between the parentheses is as long as n in plain decimal.  Only the length
// is compared, so "^(x)" gives the byte 0 and "^(07)" stays.
size_t expand_byte_value(EditedLine& line, size_t caret) {
  const size_t paren = caret + 1;
  const int value = as_signed(parse_word(line.data() + paren + 1));
  if (value < 0 || value > 255) return paren;
  const size_t close = paren + 1 + static_cast<size_t>(decimal_width(value));
  if (close >= line.length() || line.at(close) != ')') return paren;
  const char byte = static_cast<char>(value);
  line.replace(caret, close + 1 - caret, std::string_view(&byte, 1));
  return caret + 1;
}

// Expands the escapes from the start of the line on; what an expansion puts
// in is never scanned again.  Returns true when "^@" stood right after the
// margin, which suppresses the line.
bool expand_escapes(EditedLine& line, const PrinterCodeTable& codes,
                    uint16_t margin) {
  size_t scan = 0;
  while (scan < line.length()) {
    const size_t caret = line.text().find(kCaret, scan);
    if (caret == std::string_view::npos || caret + 1 >= line.length()) break;
    const char c = line.at(caret + 1);
    if (c == '@') {
      line.data()[caret] = '\n';
      line.set_length(caret + 1);
      return caret == margin;
    }
    const unsigned char letter = upper_ascii(static_cast<unsigned char>(c));
    if (letter >= 'A' && letter <= 'Z') {
      scan = expand_letter(line, caret, codes);
    } else if (c == '(') {
      scan = expand_byte_value(line, caret);
    } else {
      scan = caret + 1;
    }
  }
  return false;
}

}  // namespace

size_t ReportOutput::write_line(std::span<char> buffer, LineEnds inside) {
  if (buffer.size() < 2) return 0;
  return write_line(buffer, strnlen(buffer.data(), buffer.size()), inside);
}

size_t ReportOutput::write_line(std::span<char> buffer, size_t length,
                                LineEnds inside) {
  if (buffer.size() < 2) return 0;
  EditedLine line(buffer);
  const size_t blanks = lay_out_behind_margin(
      line, std::min(length, buffer.size()), settings_.left_margin);
  const bool printed = prints_this_page();
  if (!settings_.printer_mode) {
    if (printed) {
      stream_.write_line(blanks, line.text().substr(0, line.length() - 1),
                         inside);
    }
    return line.reach();
  }
  put_margin_in(line, blanks);
  // Most lines hold no escape at all: one look for a caret settles that.
  const bool has_caret = line.text().find(kCaret) != std::string_view::npos;
  const bool page_end = has_caret && take_page_break(line);
  const bool suppressed =
      has_caret && expand_escapes(line, codes_, settings_.left_margin);
  // A page that is not printed sees no key, so that it is laid out as a
  // whole run lays it out; a key typed meanwhile stays for the pages
  // printed.
  page_.last_key = printed ? peeked_key() : 0;
  if (suppressed || !printed) return line.reach();
  stream_.write(line.text());
  if (page_end) end_page();
  return line.reach();
}

// The waiting key, left queued, so that the report sees an S at once and the
// pause still gets the key.
unsigned char ReportOutput::peeked_key() {
  return upper_ascii(input_.peek_key());
}

}  // namespace tova
