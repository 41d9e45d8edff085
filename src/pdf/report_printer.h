// A printer that takes the bytes of a report TOVA wrote, in file mode or in
// printer mode, and puts them on sheets as an ESC/P printer would: characters
// in cells of the report's pitch, the printer codes of the system's code
// table changing how the following text prints, and the pages ending where
// TOVA's paging ended them (its page-end line, a run of its gap lines, a form
// feed) or, on continuous paper, where the form is full.
//
// What one sheet holds is bounded, whatever the bytes: the print position
// stays on the carriage, a sheet takes at most kMostFeedsOnASheet line feeds
// and kMostCharsOnASheet characters, and a page of the report that runs past
// either (zero line spacing, a page without its page end, page after page of
// dashes) is drawn over sheets of the page length instead.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/printed_page.h"
#include "text/escp_commands.h"

namespace tova::pdf {

// Line feeds after which a sheet ends at the latest: no printer feeds as
// many on one sheet (its longest form, 22 inches, holds 176 lines at 1/8
// inch), and a page of more would be drawn too small to be read.
inline constexpr size_t kMostFeedsOnASheet = 1000;
// Characters after which a sheet ends at the latest: a sheet of TOVA's
// widest lines (1,500 columns) 40 lines long holds as many.  It bounds what
// a sheet keeps in memory until it is written.
inline constexpr size_t kMostCharsOnASheet = 65536;
// TOVA's lines stay far below this; a longer one means the bytes are no
// report, and a line is never held beyond it.
inline constexpr size_t kLongestLine = size_t{64} * 1024;
// The right end of the carriage, from the left edge of the paper: room for
// the longest line at the widest cell, double-width pica (1/5 inch).  The
// print head never moves past it, and nothing prints beyond it.
inline constexpr double kCarriageEnd = kLongestLine * 72.0 / 5;

struct PrinterSetup {
  double chars_per_inch = 10;
  double lines_per_inch = 6;
  // Length of the paper's form in points; 0 when pages end only where the
  // report ends them.  A printer code that sets the form length overrides it.
  double form_length = 0;
  // Sheets of the pages of the report that run past a sheet's bounds (see
  // long_pages()) end after this many line feeds, or where as many lines at
  // the report's spacing would end: TOVA's page length, or what the sheet
  // holds.  0 leaves them to the bounds alone.  Continuous paper (a form
  // length) ends its sheets by the form instead.
  size_t long_page_lines = 0;
  // Those pages, counted from 0 by the page ends of the report (page-end
  // lines, runs of gap lines, form feeds), in increasing order: what an
  // earlier reading of the same report found in long_pages().
  std::vector<size_t> long_pages;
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
  // Sheets printed.
  size_t pages() const { return pages_; }
  // The page ends of the report: page-end lines, runs of gap lines, form
  // feeds.
  size_t page_ends() const { return page_ends_; }
  const std::vector<LeftOut>& left_out() const { return left_out_; }

  // How far the ink reaches, across any sheet and down the sheets of the
  // pages within the bounds, in points.
  double widest() const { return widest_; }
  double tallest() const { return tallest_; }
  // The pages of the report that took more than kMostFeedsOnASheet line
  // feeds or held more than kMostCharsOnASheet characters, counted from 0
  // as in PrinterSetup::long_pages.
  const std::vector<size_t>& long_pages() const { return long_pages_; }
  // Sheets that a bound ended before the report did.
  size_t sheets_ended_at_feeds() const { return ended_at_feeds_; }
  size_t sheets_ended_at_chars() const { return ended_at_chars_; }

 private:
  enum class Omission : uint8_t {
    kControlByte,
    kStrayByte,
    kCommand,
    kBeyondMargin
  };

  void take_line(std::string_view raw);
  void print_bytes(std::string_view bytes);
  size_t print_text(std::string_view bytes);
  void print_char(std::string_view bytes, size_t length, int cells);
  void control_byte(unsigned char byte);
  void run_command();
  bool set_style(unsigned char n);
  bool set_pitch(unsigned char n);
  bool move_paper(unsigned char n);
  bool move_head();
  void set_form_length(unsigned char n);
  void move_to(double x);
  void flush_gap_lines();
  void feed_paper(double distance);
  bool sheet_is_full(double advance);
  void send_line(double advance);
  void end_sheet();
  void end_report_page();
  void close_report_page();
  void reset();
  void leave_out(Omission kind, unsigned char byte);
  void fail(std::string why);

  double cell_width() const;
  double worked_out_cell_width() const;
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
  // Where each kind of omission stands in left_out_, by its byte.
  std::array<int32_t, size_t{4} * 256> left_out_at_{};
  std::string partial_;  // bytes of a line whose end has not come yet
  size_t gap_lines_ = 0;

  // The print head and the paper.
  PrintedLine line_;
  double x_ = 0;
  double y_ = 0;
  bool page_has_ink_ = false;
  double form_length_ = 0;

  // The sheet and the page of the report it belongs to.
  size_t sheet_feeds_ = 0;
  size_t sheet_chars_ = 0;
  size_t report_page_ = 0;
  size_t page_ends_ = 0;
  size_t page_feeds_ = 0;
  size_t page_chars_ = 0;
  double page_tallest_ = 0;
  bool in_long_page_ = false;
  size_t next_long_page_ = 0;  // in setup_.long_pages
  double widest_ = 0;
  double tallest_ = 0;
  std::vector<size_t> long_pages_;
  size_t ended_at_feeds_ = 0;
  size_t ended_at_chars_ = 0;

  // The printer's settings, as its codes leave them.
  TextStyle style_;
  double pitch_ = 10;  // characters per inch before condensing and widening
  bool condensed_ = false;
  bool double_width_ = false;
  bool wide_line_ = false;  // double width up to the end of the line
  double line_spacing_ = 12;
  double left_margin_ = 0;

  // The printer command being read.
  EscpCommandReader escp_;

  // The cell of the settings last asked for, and its width against the
  // report's own cell.
  struct Cell {
    double pitch = -1;
    bool condensed = false;
    bool wide = false;
    double width = 0;
    double x_scale = 1;
  };
  mutable Cell cell_;
};

}  // namespace tova::pdf
