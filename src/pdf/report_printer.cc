#include "pdf/report_printer.h"

#include <algorithm>
#include <cmath>

#include "text/gb_chars.h"
#include "text/numbers.h"
#include "text/report_lines.h"

namespace tova::pdf {
namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kEndMark = 0x1A;
constexpr double kPointsPerInch = 72;
constexpr double kTabCells = 8;
// Absorbs rounding, so that a line ending exactly on the form's edge still fits and a head
// standing exactly on a tab stop moves to the next one.
constexpr double kSlack = 1e-6;

std::string command_name(unsigned char command) {
  // Visible characters stand for themselves, as in ESC W; blanks, control bytes and high bytes are
  // given in hex so that the note stays readable.
  if (command > 0x20 && command < 0x7F) {
    return std::string("ESC ") + static_cast<char>(command);
  }
  return "ESC " + hex_byte(command);
}

// A switch parameter of an ESC/P command: 1 or the digit 1 turn it on.
bool switched_on(unsigned char parameter) {
  // The low bit is enough: the digit 1 is 0x31 and odd, the digit 0 is 0x30 and even. Any other
  // odd byte turns the switch on as well.
  return (parameter & 1) != 0;
}

}  // namespace

ReportPrinter::ReportPrinter(const PrinterSetup& setup, PageSink& sink)
    : setup_(setup), sink_(sink), form_length_(setup.form_length) {
  left_out_at_.fill(-1);
  reset();
  in_long_page_ = !setup_.long_pages.empty() && setup_.long_pages[0] == 0;
}

void ReportPrinter::reset() {
  // The form length and the positions of head and paper are not touched, so ESC @ in the middle of
  // a page goes on from where it is.
  style_ = TextStyle{};
  pitch_ = setup_.chars_per_inch;
  condensed_ = false;
  double_width_ = false;
  wide_line_ = false;
  line_spacing_ = spacing_of(setup_.lines_per_inch);
  left_margin_ = 0;
}

// Kept for the settings it was worked out for: it is asked for every
// character, and the settings change seldom.
double ReportPrinter::cell_width() const {
  const bool wide = double_width_ || wide_line_;
  if (pitch_ != cell_.pitch || condensed_ != cell_.condensed ||
      wide != cell_.wide) {
    cell_ = {pitch_, condensed_, wide, worked_out_cell_width(),
             worked_out_cell_width() * setup_.chars_per_inch / kPointsPerInch};
  }
  return cell_.width;
}

double ReportPrinter::worked_out_cell_width() const {
  double pitch = pitch_;
  if (condensed_) {
    if (pitch <= 10.5) {
      pitch = 17.14;
    } else if (pitch <= 12.5) {
      pitch = 20;
    }
  }
  double width = kPointsPerInch / pitch;
  if (double_width_ || wide_line_) width *= 2;
  return width;
}

bool ReportPrinter::feed(std::string_view bytes) {
  while (!bytes.empty() && !ended_ && error_.empty()) {
    const size_t end = bytes.find('\n');
    const size_t take = end == std::string_view::npos ? bytes.size() : end + 1;
    // Checked before anything is stored, so partial_ stays within the limit even if no line end
    // ever comes.
    if (partial_.size() + take > kLongestLine) {
      fail("holds a line longer than any report has");
      break;
    }
    if (end == std::string_view::npos) {
      partial_.append(bytes);
      break;
    }
    // A line that lies wholly in this chunk is read in place; only one split over chunks is put
    // together in partial_.
    if (partial_.empty()) {
      take_line(bytes.substr(0, take));
    } else {
      partial_.append(bytes.substr(0, take));
      std::string line;
      line.swap(partial_);
      take_line(line);
    }
    bytes.remove_prefix(take);
  }
  return !ended_ && error_.empty();
}

void ReportPrinter::take_line(std::string_view raw) {
  ++line_number_;
  bytes_seen_ += raw.size();
  if (raw.size() < 2 || raw[raw.size() - 2] != '\r') {
    fail("ends its line " + std::to_string(line_number_) +
         " without a carriage return (TOVA ends every line with CR LF)");
    return;
  }
  if (!escp_.in_command()) {
    const std::string_view text = raw.substr(0, raw.size() - 2);
    if (is_page_end_line(text)) {
      flush_gap_lines();
      paging_marks_ = true;
      end_report_page();
      return;
    }
    if (is_gap_line(text)) {
      ++gap_lines_;
      return;
    }
  }
  flush_gap_lines();
  print_bytes(raw);
}

// A gap line alone is a line fed; a run of them ends the page.
void ReportPrinter::flush_gap_lines() {
  if (gap_lines_ >= kGapLinesOfAPageEnd) {
    paging_marks_ = true;
    end_report_page();
  } else if (gap_lines_ == 1) {
    feed_paper(line_spacing_);
  }
  gap_lines_ = 0;
}

void ReportPrinter::print_bytes(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size() && !ended_) {
    if (!escp_.in_command()) {
      i += print_text(bytes.substr(i));
      continue;
    }
    const auto byte = static_cast<unsigned char>(bytes[i++]);
    if (escp_.take(byte) == EscpCommandReader::Step::kComplete) run_command();
  }
}

// Prints the character or control byte at the front of `bytes`; the bytes
// it took.
size_t ReportPrinter::print_text(std::string_view bytes) {
  const unsigned char byte = static_cast<unsigned char>(bytes[0]);
  if (byte >= 0x80) {
    const GbChar c = gb_char_at(bytes);
    if (c.shape == GbShape::kDoubleByte || c.shape == GbShape::kFourByte) {
      print_char(bytes, c.length, 2);
      return c.length;
    }
    leave_out(Omission::kStrayByte, byte);
  } else if (byte == ' ' && !style_.underline) {
    move_to(x_ + cell_width());  // a blank leaves no ink
  } else if (byte >= 0x20 && byte < 0x7F) {
    print_char(bytes, 1, 1);
  } else {
    control_byte(byte);
  }
  return 1;
}

void ReportPrinter::print_char(std::string_view bytes, size_t length,
                               int cells) {
  const double width = cells * cell_width();
  if (x_ + width > kCarriageEnd + kSlack) {
    // Past the right margin, where the head cannot go.
    leave_out(Omission::kBeyondMargin, 0);
    return;
  }
  if (sheet_chars_ >= kMostCharsOnASheet) {
    ++ended_at_chars_;
    end_sheet();
  }
  // Made in its place: a character built aside and copied in costs more
  // than the rest of its printing.
  PlacedChar& c = line_.chars.emplace_back();
  length = std::min({length, bytes.size(), sizeof c.bytes});
  for (size_t k = 0; k < length && k < sizeof c.bytes; ++k) {
    c.bytes[k] = static_cast<unsigned char>(bytes[k]);
  }
  c.length = static_cast<uint8_t>(length);
  c.x = x_;
  c.width = width;
  c.style = style_;
  c.style.x_scale = cell_.x_scale;  // of the cell_width() just asked for
  if (length == 2) c.box = box_arms(c.bytes[0], c.bytes[1]);
  ++sheet_chars_;
  ++page_chars_;
  x_ += width;
  // The character's right edge, c.x + c.width to the last bit.
  widest_ = std::max(widest_, x_);
}

// The print head goes to `x`, never left of the margin nor past the
// carriage's end.
void ReportPrinter::move_to(double x) {
  x_ = std::clamp(x, left_margin_, kCarriageEnd);
}

void ReportPrinter::control_byte(unsigned char byte) {
  switch (byte) {
    case '\r':
      x_ = left_margin_;
      break;
    case '\n':
      feed_paper(line_spacing_);
      wide_line_ = false;
      break;
    case '\f':
      end_report_page();
      x_ = left_margin_;
      break;
    case '\t': {
      const double tab = kTabCells * cell_width();
      move_to(left_margin_ +
              (std::floor((x_ - left_margin_) / tab + kSlack) + 1) * tab);
      break;
    }
    case '\b':
      move_to(x_ - cell_width());
      break;
    case 0x0E:  // SO
      wide_line_ = true;
      break;
    case 0x14:  // DC4
      wide_line_ = false;
      break;
    case 0x0F:  // SI
      condensed_ = true;
      break;
    case 0x12:  // DC2
      condensed_ = false;
      break;
    case kEsc:
      escp_.start();
      break;
    case kEndMark:
      ended_ = true;
      break;
    default:
      leave_out(Omission::kControlByte, byte);
  }
}

void ReportPrinter::run_command() {
  const std::string_view p = escp_.parameters();
  const unsigned char n = p.empty() ? 0 : static_cast<unsigned char>(p[0]);
  if (!set_style(n) && !set_pitch(n) && !move_paper(n) && !move_head()) {
    leave_out(Omission::kCommand, escp_.command());
  }
}

// The commands that change how characters look.
bool ReportPrinter::set_style(unsigned char n) {
  switch (escp_.command()) {
    case 'E':
      style_.bold = true;
      break;
    case 'F':
      style_.bold = false;
      break;
    case 'G':
      style_.double_strike = true;
      break;
    case 'H':
      style_.double_strike = false;
      break;
    case '4':
      style_.italic = true;
      break;
    case '5':
      style_.italic = false;
      break;
    case '-':
      style_.underline = n != 0 && n != '0';
      break;
    case 'w':
      style_.double_height = switched_on(n);
      break;
    case 'S':
      style_.script = (n == 0 || n == '0') ? Script::kSuper : Script::kSub;
      break;
    case 'T':
      style_.script = Script::kNormal;
      break;
    default:
      return false;
  }
  return true;
}

// The commands that change the width of characters, and the reset.
bool ReportPrinter::set_pitch(unsigned char n) {
  switch (escp_.command()) {
    case '@':
      reset();
      break;
    case 'P':
      pitch_ = 10;
      break;
    case 'M':
      pitch_ = 12;
      break;
    case 'g':
      pitch_ = 15;
      break;
    case 'W':
      double_width_ = switched_on(n);
      break;
    case 0x0F:
      condensed_ = true;
      break;
    case 0x0E:
      wide_line_ = true;
      break;
    case '!':
      pitch_ = (n & 1) ? 12 : 10;
      condensed_ = (n & 4) != 0;
      style_.bold = (n & 8) != 0;
      style_.double_strike = (n & 16) != 0;
      double_width_ = (n & 32) != 0;
      style_.italic = (n & 64) != 0;
      style_.underline = (n & 128) != 0;
      break;
    default:
      return false;
  }
  return true;
}

// The commands that set the line spacing, feed the paper or set the form.
bool ReportPrinter::move_paper(unsigned char n) {
  switch (escp_.command()) {
    case '0':
      line_spacing_ = kPointsPerInch / 8;
      break;
    case '1':
      line_spacing_ = 7;
      break;
    case '2':
      line_spacing_ = kPointsPerInch / 6;
      break;
    case '3':
      line_spacing_ = n * kPointsPerInch / 180;
      break;
    case 'A':
      line_spacing_ = n * kPointsPerInch / 60;
      break;
    case 'J':
      feed_paper(n * kPointsPerInch / 180);
      break;
    case 'j':
      y_ = std::max(0.0, y_ - n * kPointsPerInch / 180);
      break;
    case 'C':
      set_form_length(n);
      break;
    default:
      return false;
  }
  return true;
}

// ESC C n sets the form to n lines, ESC C 0 n to n inches.
void ReportPrinter::set_form_length(unsigned char n) {
  const std::string_view p = escp_.parameters();
  if (p.size() == 2) {
    const unsigned inches = static_cast<unsigned char>(p[1]);
    if (inches > 0) form_length_ = inches * kPointsPerInch;
  } else {
    form_length_ = n * line_spacing_;
  }
}

// The commands that move the print head across the line.
bool ReportPrinter::move_head() {
  const std::string_view p = escp_.parameters();
  switch (escp_.command()) {
    case 'l':
      left_margin_ = static_cast<unsigned char>(p[0]) * cell_width();
      move_to(x_);
      break;
    case '$':
      move_to(left_margin_ + parameter_word(p, 0) * kPointsPerInch / 60);
      break;
    case '\\': {
      // A signed step, left or right.
      const auto step = static_cast<int16_t>(parameter_word(p, 0));
      move_to(x_ + step * kPointsPerInch / 120);
      break;
    }
    default:
      return false;
  }
  return true;
}

void ReportPrinter::feed_paper(double distance) {
  const double advance = std::max(distance, 0.0);
  if (sheet_is_full(advance)) {
    // The line goes to the top of the next sheet.
    std::vector<PlacedChar> pending = std::move(line_.chars);
    line_.chars.clear();
    end_sheet();
    line_.chars = std::move(pending);
  }
  send_line(advance);
  y_ += advance;
  ++sheet_feeds_;
  ++page_feeds_;
}

// Whether the line about to be fed `advance` down goes on the next sheet:
// the form is full (continuous paper), the sheet has taken all the line
// feeds a sheet takes, or it has the lines a sheet of a long page gets.
bool ReportPrinter::sheet_is_full(double advance) {
  if (form_length_ > 0 && y_ > kSlack && y_ + advance > form_length_ + kSlack) {
    return true;
  }
  if (sheet_feeds_ >= kMostFeedsOnASheet) {
    ++ended_at_feeds_;
    return true;
  }
  if (!in_long_page_ || form_length_ > 0 || setup_.long_page_lines == 0) {
    return false;
  }
  // A sheet of the page length, by the lines fed and by their height.
  const double form = static_cast<double>(setup_.long_page_lines) *
                      spacing_of(setup_.lines_per_inch);
  return sheet_feeds_ >= setup_.long_page_lines ||
         (y_ > kSlack && y_ + advance > form + kSlack);
}

// Prints the line held, if it holds anything, `advance` high.
void ReportPrinter::send_line(double advance) {
  if (line_.chars.empty()) return;
  line_.top = y_;
  line_.advance = advance;
  page_tallest_ = std::max(page_tallest_, y_ + advance);
  sink_.print_line(line_);
  line_.chars.clear();
  page_has_ink_ = true;
}

// The sheet goes, with what it holds of the line printed first.
void ReportPrinter::end_sheet() {
  send_line(line_spacing_);
  sink_.end_page();
  ++pages_;
  y_ = 0;
  page_has_ink_ = false;
  sheet_feeds_ = 0;
  sheet_chars_ = 0;
}

// The report ends its page: the sheet goes, and the next page begins.
void ReportPrinter::end_report_page() {
  ++page_ends_;
  end_sheet();
  close_report_page();
}

void ReportPrinter::close_report_page() {
  if (page_feeds_ > kMostFeedsOnASheet || page_chars_ > kMostCharsOnASheet) {
    long_pages_.push_back(report_page_);
  } else {
    tallest_ = std::max(tallest_, page_tallest_);
  }
  ++report_page_;
  page_feeds_ = 0;
  page_chars_ = 0;
  page_tallest_ = 0;
  const std::vector<size_t>& long_pages = setup_.long_pages;
  while (next_long_page_ < long_pages.size() &&
         long_pages[next_long_page_] < report_page_) {
    ++next_long_page_;
  }
  in_long_page_ = next_long_page_ < long_pages.size() &&
                  long_pages[next_long_page_] == report_page_;
}

void ReportPrinter::finish() {
  if (error_.empty() && !ended_ && !partial_.empty()) {
    bytes_seen_ += partial_.size();
    ++line_number_;
    std::string rest;
    rest.swap(partial_);
    if (!escp_.in_command()) flush_gap_lines();
    print_bytes(rest);
    if (!ended_) fail("ends inside a line");
  }
  if (error_.empty() && bytes_seen_ == 0) fail("is empty");
  if (error_.empty() && bytes_left_out_ * 4 > bytes_seen_) {
    fail("is mostly bytes that no report holds");
  }
  if (!error_.empty()) return;
  gap_lines_ = 0;
  if (!line_.chars.empty()) feed_paper(line_spacing_);
  // A last sheet without ink (the feeds behind the report's last page end)
  // is not printed.
  if (page_has_ink_ || pages_ == 0) end_sheet();
  close_report_page();
}

void ReportPrinter::leave_out(Omission kind, unsigned char byte) {
  // Text beyond the margin is text of a report, not bytes of none.
  if (kind != Omission::kBeyondMargin) ++bytes_left_out_;
  int32_t& at = left_out_at_[static_cast<size_t>(kind) * 256 + byte];
  if (at >= 0) {
    ++left_out_[static_cast<size_t>(at)].count;
    return;
  }
  std::string what;
  switch (kind) {
    case Omission::kControlByte:
      what = "control byte " + hex_byte(byte);
      break;
    case Omission::kStrayByte:
      what = "byte " + hex_byte(byte) + " that begins no character";
      break;
    case Omission::kBeyondMargin:
      what = "text beyond the right margin";
      break;
    case Omission::kCommand:
      what = command_name(byte);
      if (byte == 'D' || byte == 'B') {
        what += " (tab stops)";
      } else if (escp_.data_follows()) {
        what += " (graphics or an extended command)";
      }
      break;
  }
  at = static_cast<int32_t>(left_out_.size());
  left_out_.push_back({std::move(what), 1, line_number_});
}

void ReportPrinter::fail(std::string why) {
  // The first reason is kept, since later checks may fail only because of it.
  if (error_.empty()) error_ = std::move(why);
}

}  // namespace tova::pdf
