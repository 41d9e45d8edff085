/*
 * Acts as an ESC/P printer: it turns report bytes into placed characters and page ends for a
 * PageSink. feed cuts the bytes into lines, take_line holds back the paging lines, and print_bytes
 * runs the rest through a state machine. Characters gather in line_ until the paper moves; then
 * feed_paper or end_page hands them on at y_. finish has to follow the last feed, since it reads
 * an unfinished last line, judges whether the input was a report and closes the last page. The
 * first error or the end mark stops the reading.
 */
#include "pdf/report_printer.h"

#include <algorithm>

#include "text/gb_chars.h"
#include "text/numbers.h"

namespace tova::pdf {
namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kEndMark = 0x1A;
constexpr double kPointsPerInch = 72;
constexpr double kTabCells = 8;
// TOVA's lines stay far below this; a longer one means the bytes are no
// report, and a line is never held beyond it.
constexpr size_t kLongestLine = size_t{64} * 1024;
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

// Bytes of parameters that the printer command `command` reads; the
// commands whose length depends on their parameters are read in steps.
size_t parameter_count(unsigned char command) {
  // One byte too few would print a parameter as text, one too many would swallow text. Commands
  // that nothing here acts on, such as x and k, are listed so that their parameter is consumed
  // before they are left out. An unknown command counts as having none.
  switch (command) {
    case 'W':
    case '-':
    case 'w':
    case 'S':
    case '3':
    case 'A':
    case 'J':
    case 'j':
    case 'l':
    case 'Q':
    case 'x':
    case 'k':
    case 'p':
    case 'U':
    case 'r':
    case 't':
    case 'R':
    case '+':
    case 'a':
    case 'N':
    case '!':
    case ' ':
    case 'I':
    case 'i':
    case 's':
    case '/':
    case 'q':
    case 'm':
    case 'C':
      return 1;
    case '$':
    case '\\':
    case 'c':
      return 2;
    case '*':
    case '^':
    case '(':
      return 3;
    case 'K':
    case 'L':
    case 'Y':
    case 'Z':
      return 2;
    default:
      return 0;
  }
}

unsigned word(const std::string& p, size_t at) {
  // Low byte first: 0x2C 0x01 is 300. The casts matter because char may be signed, and bytes from
  // 0x80 up would then count as negative.
  return static_cast<unsigned char>(p[at]) +
         256u * static_cast<unsigned char>(p[at + 1]);
}

// Data bytes that follow the parameters of a graphics command.
size_t graphics_bytes(unsigned char command, const std::string& p) {
  switch (command) {
    case 'K':
    case 'L':
    case 'Y':
    case 'Z':
      return word(p, 0);
    case '^':
      return size_t{2} * word(p, 1);
    case '(':
      return word(p, 1);
    case '*': {
      const unsigned mode = static_cast<unsigned char>(p[0]);
      // Bytes in one column of dots, by mode: mode 33 with 300 columns is followed by 900 bytes.
      const size_t per_column = mode >= 71 ? 6 : mode >= 32 ? 3 : 1;
      return per_column * word(p, 1);
    }
    default:
      return 0;
  }
}

}  // namespace

ReportPrinter::ReportPrinter(const PrinterSetup& setup, PageSink& sink)
    : setup_(setup), sink_(sink), form_length_(setup.form_length) {
  reset();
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

double ReportPrinter::cell_width() const {
  double pitch = pitch_;
  // Condensed depends on the base pitch: 10 becomes 17.14, 12 becomes 20, and 15 stays. The two
  // kinds of double width do not multiply; with both on, the cell is still only twice as wide.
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
    fail("line " + std::to_string(line_number_) +
         " ends without a carriage return");
    return;
  }
  // Only in plain text can a line be a paging mark; inside a command the same bytes are its data.
  if (state_ == State::kText) {
    const std::string_view text = raw.substr(0, raw.size() - 2);
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    if (first != std::string_view::npos &&
        text.substr(first, last - first + 1) == "^^") {
      flush_gap_lines();
      paging_marks_ = true;
      end_page();
      return;
    }
    if (text == " ") {
      // Held back, because its meaning depends on how many such lines follow.
      ++gap_lines_;
      return;
    }
  }
  flush_gap_lines();
  print_bytes(raw);
}

// One line of a single blank is what TOVA's paging writes between pages and
// what fills a page up to its length; no report line looks so, since the
// line writer drops trailing blanks.  Two or more in a row end the page.
void ReportPrinter::flush_gap_lines() {
  if (gap_lines_ >= 2) {
    paging_marks_ = true;
    end_page();
  } else if (gap_lines_ == 1) {
    // One alone is an ordinary empty line, which moves the paper and leaves no ink.
    feed_paper(line_spacing_);
  }
  gap_lines_ = 0;
}

void ReportPrinter::print_bytes(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size() && !ended_) {
    const unsigned char byte = static_cast<unsigned char>(bytes[i]);
    switch (state_) {
      case State::kText:
        // print_text gives the length of the whole character, so the single step at the loop's end
        // is skipped.
        i += print_text(bytes.substr(i));
        continue;
      case State::kEscape:
        start_command(byte);
        break;
      case State::kParameters:
        parameters_ += static_cast<char>(byte);
        if (parameters_.size() == parameters_wanted_) run_command();
        break;
      case State::kSkip:
        if (--skip_ == 0) state_ = State::kText;
        break;
      case State::kNulList:
        if (byte == 0) state_ = State::kText;
        break;
    }
    ++i;
  }
}

// Prints the character or control byte at the front of `bytes`; the bytes
// it took.
size_t ReportPrinter::print_text(std::string_view bytes) {
  const unsigned char byte = static_cast<unsigned char>(bytes[0]);
  if (byte >= 0x80) {
    const GbChar c = gb_char_at(bytes);
    if (c.shape == GbShape::kDoubleByte || c.shape == GbShape::kFourByte) {
      // All bytes are taken at once. The second and fourth bytes of a four-byte character are
      // ASCII digits and would otherwise print as such.
      print_char(bytes, c.length, 2);
      return c.length;
    }
    leave_out("byte " + hex_byte(byte) + " that begins no character");
  } else if (byte == ' ' && !style_.underline) {
    // With underline on, a blank goes through print_char instead, so that the line runs on beneath
    // it.
    x_ += cell_width();  // a blank leaves no ink
  } else if (byte >= 0x20 && byte < 0x7F) {
    print_char(bytes, 1, 1);
  } else {
    control_byte(byte);
  }
  return 1;
}

void ReportPrinter::print_char(std::string_view bytes, size_t length,
                               int cells) {
  PlacedChar c{};
  length = std::min({length, bytes.size(), sizeof c.bytes});
  for (size_t k = 0; k < length && k < sizeof c.bytes; ++k) {
    c.bytes[k] = static_cast<unsigned char>(bytes[k]);
  }
  c.length = static_cast<uint8_t>(length);
  c.x = x_;
  c.width = cells * cell_width();
  c.style = style_;
  // Against the cell at the report's own pitch: condensed at 10 per inch is 4.2 / 7.2, about 0.58,
  // and double width is 2.
  c.style.x_scale = cell_width() / (kPointsPerInch / setup_.chars_per_inch);
  if (length == 2) {
    c.box = box_arms(c.bytes[0], c.bytes[1]);
  }
  line_.chars.push_back(c);
  x_ += c.width;
}

void ReportPrinter::control_byte(unsigned char byte) {
  switch (byte) {
    case '\r':
      x_ = left_margin_;
      break;
    case '\n':
      feed_paper(line_spacing_);
      // SO lasts to the end of the line while ESC W stays on, so each has its own flag.
      wide_line_ = false;
      break;
    case '\f':
      end_page();
      x_ = left_margin_;
      break;
    case '\t': {
      const double tab = kTabCells * cell_width();
      // The next stop right of the head, counted from the left margin. At 10 per inch the stops
      // are 57.6 points apart, so from 60 and from exactly 57.6 the head goes to 115.2.
      x_ = left_margin_ +
           (static_cast<int>((x_ - left_margin_) / tab + kSlack) + 1) * tab;
      break;
    }
    case '\b':
      x_ = std::max(left_margin_, x_ - cell_width());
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
      state_ = State::kEscape;
      break;
    case kEndMark:
      ended_ = true;
      break;
    default:
      leave_out("control byte " + hex_byte(byte));
  }
}

void ReportPrinter::start_command(unsigned char command) {
  command_ = command;
  parameters_.clear();
  parameters_wanted_ = parameter_count(command);
  if (command == 'D' || command == 'B') {
    leave_out(command_name(command) + " (tab stops)");
    // These lists carry no count; they run up to a NUL byte, which print_bytes waits for.
    state_ = State::kNulList;
  } else if (parameters_wanted_ > 0) {
    state_ = State::kParameters;
  } else {
    run_command();
  }
}

void ReportPrinter::run_command() {
  // Set before the command runs, because ESC C 0 and the graphics commands then put another state
  // in its place.
  state_ = State::kText;
  const unsigned char n =
      parameters_.empty() ? 0 : static_cast<unsigned char>(parameters_[0]);
  // A group returns false, with nothing changed, when the command is not its own. What no group
  // takes is left out.
  if (!set_style(n) && !set_pitch(n) && !move_paper(n) && !move_head()) {
    const size_t data = graphics_bytes(command_, parameters_);
    leave_out(command_name(command_) +
              (data > 0 ? " (graphics or an extended command)" : ""));
    // Without data the state must stay at text, since print_bytes lowers the counter before
    // comparing it with 0.
    if (data > 0) {
      skip_ = data;
      state_ = State::kSkip;
    }
  }
}

// The commands that change how characters look.
bool ReportPrinter::set_style(unsigned char n) {
  switch (command_) {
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
  switch (command_) {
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
      // One byte sets all these at once and clears those whose bit is 0. For example 36 is 4 + 32:
      // pitch 10, condensed and double width.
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
  switch (command_) {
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
      // In 180ths of an inch, while ESC A counts in 60ths: ESC 3 30 and ESC A 10 both give 12
      // points.
      line_spacing_ = n * kPointsPerInch / 180;
      break;
    case 'A':
      line_spacing_ = n * kPointsPerInch / 60;
      break;
    case 'J':
      // Hands on the characters held so far but leaves x_ alone, so later ones go on from the same
      // column.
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
  // The 0 stays in parameters_ while one more byte is awaited. run_command then comes here again
  // with n still 0 and two parameters, and the second branch applies.
  if (parameters_wanted_ == 1 && n == 0) {
    parameters_wanted_ = 2;
    state_ = State::kParameters;
    return;
  }
  if (parameters_wanted_ == 2) {
    const unsigned inches = static_cast<unsigned char>(parameters_[1]);
    if (inches > 0) form_length_ = inches * kPointsPerInch;
  } else {
    // Fixed with the spacing in force now; a later change of spacing does not alter the form.
    form_length_ = n * line_spacing_;
  }
}

// The commands that move the print head across the line.
bool ReportPrinter::move_head() {
  switch (command_) {
    case 'l':
      // Counted in cells of the current width, so a later change of pitch leaves the margin where
      // it is.
      left_margin_ = static_cast<unsigned char>(parameters_[0]) * cell_width();
      x_ = std::max(x_, left_margin_);
      break;
    case '$':
      x_ = left_margin_ + word(parameters_, 0) * kPointsPerInch / 60;
      break;
    case '\\': {
      // The steps are signed: the bytes 0x88 0xFF are -120, one inch to the left, though not past
      // the margin.
      const int steps = static_cast<int16_t>(word(parameters_, 0));
      x_ = std::max(left_margin_, x_ + steps * kPointsPerInch / 120);
      break;
    }
    default:
      return false;
  }
  return true;
}

void ReportPrinter::feed_paper(double distance) {
  const double advance = std::max(distance, 0.0);
  // On a form of 792 points with 12 a line, the 66th line ends exactly on the edge and stays; the
  // 67th goes over. The test of y_ lets a line taller than the form print at the top of a sheet
  // instead of ending empty pages. The characters are set aside because end_page would print them
  // on the old sheet.
  if (form_length_ > 0 && y_ > kSlack && y_ + advance > form_length_ + kSlack) {
    // Continuous paper: the line goes to the top of the next sheet.
    const std::vector<PlacedChar> pending = std::move(line_.chars);
    line_.chars.clear();
    end_page();
    line_.chars = pending;
  }
  if (!line_.chars.empty()) {
    line_.top = y_;
    line_.advance = advance;
    sink_.print_line(line_);
    line_.chars.clear();
    page_has_ink_ = true;
  }
  y_ += advance;
}

void ReportPrinter::end_page() {
  if (!line_.chars.empty()) {
    // The printer prints what it holds of the line before the sheet goes.
    line_.top = y_;
    line_.advance = line_spacing_;
    sink_.print_line(line_);
    line_.chars.clear();
  }
  sink_.end_page();
  ++pages_;
  y_ = 0;
  page_has_ink_ = false;
}

void ReportPrinter::finish() {
  // An end mark after the last line end arrives here, as a line that was never finished. Any other
  // rest means that the report breaks off.
  if (error_.empty() && !ended_ && !partial_.empty()) {
    bytes_seen_ += partial_.size();
    ++line_number_;
    std::string rest;
    rest.swap(partial_);
    if (state_ == State::kText) flush_gap_lines();
    print_bytes(rest);
    if (!ended_) fail("ends inside a line");
  }
  if (error_.empty() && bytes_seen_ == 0) fail("is empty");
  // More than a quarter is too much. Each call of leave_out counts as one, so data skipped behind
  // a graphics command adds nothing more.
  if (error_.empty() && bytes_left_out_ * 4 > bytes_seen_) {
    fail("is mostly bytes that no report holds");
  }
  if (!error_.empty()) return;
  gap_lines_ = 0;
  if (!line_.chars.empty()) feed_paper(line_spacing_);
  // Paper fed without ink adds no last page, but a report without any page end still gives one.
  if (page_has_ink_ || pages_ == 0) end_page();
}

void ReportPrinter::leave_out(std::string what) {
  ++bytes_left_out_;
  // Equal texts share one entry, which keeps the line where the first was met.
  for (LeftOut& item : left_out_) {
    if (item.what == what) {
      ++item.count;
      return;
    }
  }
  left_out_.push_back({std::move(what), 1, line_number_});
}

void ReportPrinter::fail(std::string why) {
  // The first reason is kept, since later checks may fail only because of it.
  if (error_.empty()) error_ = std::move(why);
}

}  // namespace tova::pdf
