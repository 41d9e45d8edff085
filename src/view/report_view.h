// A report file as its reader wants to see it on a screen: the lines as they
// would come out on paper, every page end drawn as a rule with the number of
// the page it ends, and nothing that a terminal would act on instead of
// showing.  The report is shown as it is read, a piece at a time, so that
// neither its size nor the length of its lines makes the view hold more than
// a few bytes of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/escp_commands.h"

namespace tova {

// Where the screen text goes, piece by piece.
class ScreenSink {
 public:
  virtual ~ScreenSink() = default;
  virtual void show(std::string_view gb_text) = 0;
};

// Takes the report's bytes (GB2312 text with CR LF line ends, "^^" page-end
// lines, gap lines, the closing 0x1A byte, and in printer-mode output the
// printer's commands and control bytes) and gives GB2312 screen text: LF
// line ends; a rule for every page end, where tova-pdf ends a page too (a
// page-end line, a run of gap lines, a form feed outside a printer
// command), pages counted from 1, each rule as wide as the widest line of
// its page (at least 40 columns); control bytes, the bytes of printer
// commands other than printable ASCII, characters that stand for controls
// and bytes that begin no character written out as "<1B>"; and a last rule
// that says whether the report ended with its end mark.
class ReportView {
 public:
  explicit ReportView(ScreenSink& screen) : screen_(screen) {}

  // The next bytes of the report: shows what can be shown of them.
  void feed(std::string_view bytes);
  // The report is over: shows the rest and the last rule.
  void finish();

  // The page ends shown so far (the last rule is none).
  size_t page_ends() const { return pages_ended_; }

 private:
  size_t take(std::string_view bytes);
  void take_control(unsigned char byte);
  void take_command_byte(unsigned char byte);
  void hold(unsigned char byte);
  bool holds_anything() const;
  void start_showing();
  void show_char(std::string_view c, bool whole);
  void show(std::string_view text, size_t columns, bool ink);
  void emit(std::string_view text);
  void emit_repeated(char c, size_t count);
  void emit_gap_line();
  void end_line();
  void close_line();
  void form_feed();
  void show_gap_lines();
  void page_end();
  void rule(std::string_view label);

  void pass_on();

  ScreenSink& screen_;
  std::string shown_;  // screen text not yet passed on, a few KiB at most
  EscpCommandReader escp_;
  std::string carry_;  // the start of a character that the bytes cut
  bool cr_held_ = false;
  bool end_mark_held_ = false;

  // The line being shown.  While everything in it is blanks and up to two
  // carets it may be a page-end line or a gap line; it is held as counts.
  bool line_started_ = false;  // something of it is shown
  bool may_be_paging_ = true;
  size_t blanks_before_ = 0;
  size_t carets_ = 0;
  size_t blanks_after_ = 0;
  size_t columns_ = 0;

  // The page being shown.
  size_t gap_lines_ = 0;  // held: a run of them ends the page
  size_t widest_ = 0;
  bool ink_ = false;  // a character stands on the page
  size_t pages_ended_ = 0;
};

// The screen text of a whole report, as ReportView shows it.
std::string report_screen_text(std::string_view report);

}  // namespace tova
