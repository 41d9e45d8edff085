// A printer that takes the bytes of a report TOVA wrote, in file mode or in
// printer mode, and puts them on pages as an ESC/P printer would: characters
// in cells of the report's pitch, the printer codes of the system's code
// table changing how the following text prints, and the pages ending where
// TOVA's paging ended them (its page-end line, a run of its gap lines, a form
// feed) or, on continuous paper, where the form is full.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/printed_page.h"

namespace tova::pdf {

struct PrinterSetup {
  double chars_per_inch = 10;
  double lines_per_inch = 6;
  // Length of the paper's form in points; 0 when pages end only where the
  // report ends them.  A printer code that sets the form length overrides it.
  double form_length = 0;
};

// Something the page leaves out: a control byte or printer command that does
// not change what is drawn, or a byte that begins no character.
struct LeftOut {
  std::string what;
  size_t count;
  size_t first_line;  // counted from 1
};

class ReportPrinter {
 public:
  ReportPrinter(const PrinterSetup& setup, PageSink& sink);

  // The next bytes of the report.  False once the report's end mark has been
  // read or the bytes are found to be no report (see error()); later bytes
  // are not looked at.
  bool feed(std::string_view bytes);
  // The input is over: prints what is left and ends the last page.
  void finish();

  // Why the input is no report that TOVA wrote; empty when it is one.
  const std::string& error() const { return error_; }
  bool ended_with_mark() const { return ended_; }
  // The report holds page ends that TOVA's paging wrote (page-end lines or
  // runs of gap lines), so its pages need no form length to be found.
  bool has_paging_marks() const { return paging_marks_; }
  size_t pages() const { return pages_; }
  const std::vector<LeftOut>& left_out() const { return left_out_; }

 private:
  enum class State { kText, kEscape, kParameters, kSkip, kNulList };

  void take_line(std::string_view raw);
  void print_bytes(std::string_view bytes);
  size_t print_text(std::string_view bytes);
  void print_char(std::string_view bytes, size_t length, int cells);
  void control_byte(unsigned char byte);
  void start_command(unsigned char command);
  void run_command();
  bool set_style(unsigned char n);
  bool set_pitch(unsigned char n);
  bool move_paper(unsigned char n);
  bool move_head();
  void set_form_length(unsigned char n);
  void flush_gap_lines();
  void feed_paper(double distance);
  void end_page();
  void reset();
  void leave_out(std::string what);
  void fail(std::string why);

  double cell_width() const;
  double spacing_of(double lines_per_inch) const {
    return 72.0 / lines_per_inch;
  }

  PrinterSetup setup_;
  PageSink& sink_;
  std::string error_;
  bool ended_ = false;
  bool paging_marks_ = false;
  size_t pages_ = 0;
  size_t line_number_ = 0;
  size_t bytes_seen_ = 0;
  size_t bytes_left_out_ = 0;
  std::vector<LeftOut> left_out_;
  std::string partial_;  // bytes of a line whose end has not come yet
  size_t gap_lines_ = 0;

  // The print head and the paper.
  PrintedLine line_;
  double x_ = 0;
  double y_ = 0;
  bool page_has_ink_ = false;
  double form_length_ = 0;

  // The printer's settings, as its codes leave them.
  TextStyle style_;
  double pitch_ = 10;  // characters per inch before condensing and widening
  bool condensed_ = false;
  bool double_width_ = false;
  bool wide_line_ = false;  // double width up to the end of the line
  double line_spacing_ = 12;
  double left_margin_ = 0;

  // The printer command being read.
  State state_ = State::kText;
  unsigned char command_ = 0;
  std::string parameters_;
  size_t parameters_wanted_ = 0;
  size_t skip_ = 0;
};

}  // namespace tova::pdf
