// The report's one way out.  Every report line goes through write_line: the
// left margin, trailing blanks removed, a line end, and in printer mode the
// caret escapes expanded and a look at the keyboard.  Between pages the
// paging writes gap lines or the page-break line, or halts for the operator
// (paging.cc).
//
// Escapes, in printer mode only: "^^" (the first pair) asks for a page end
// after the line; "^@" ends the line there, and right after the margin
// suppresses it; "^A".."^Z" put in the letter's printer code, with digits
// behind it turned into parameter bytes when the code has a descriptor;
// "^(n)" puts in the byte n, 0 to 255.  Anything else stays as it is.
//
// The output holds no state of its own: it works on the run's output stream,
// printer codes, page state and settings, so that any number of them made
// from one run act as one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/line_ends.h"

namespace tova {

class Console;
class Input;
class TextFile;
struct PageState;
struct PrinterCodeTable;
struct Run;
struct RunSettings;

class ReportOutput {
 public:
  ReportOutput(TextFile& stream, const PrinterCodeTable& codes, PageState& page,
               RunSettings& settings, Console& console, Input& input)
      : stream_(stream),
        codes_(codes),
        page_(page),
        settings_(settings),
        console_(console),
        input_(input) {}

  PageState& page() const { return page_; }
  const RunSettings& settings() const { return settings_; }

  // Writes the zero-terminated line held in `buffer`, editing it in place and
  // never beyond the buffer.  A line whose margin, line end and expansions
  // would not fit is cut at the end of the buffer and still ends with its
  // line end.  A buffer of fewer than two bytes holds no line: nothing
  // happens.  Returns how far into the buffer the editing wrote: the bytes
  // from there on are as they were.  With kNoneInside the caller vouches that
  // no LF stands in the line, which is then not searched for one.
  size_t write_line(std::span<char> buffer,
                    LineEnds inside = LineEnds::kMayBeInside);
  // The same for a line whose length the caller knows: no zero byte stands
  // in buffer[0, length), and buffer[length] is zero (or length is the
  // buffer's size).
  size_t write_line(std::span<char> buffer, size_t length,
                    LineEnds inside = LineEnds::kMayBeInside);
  // Writes bytes as they are: gap lines, the closing 0x1A byte.
  void write_bytes(std::string_view bytes);

  // In printer mode: tells the operator that S pauses printing.
  void show_pause_hint();
  // When the operator pressed S, makes `last_line` the page's line count, so
  // that the page ends behind the current line, and asks for a pause there.
  void take_stop_key(uint16_t last_line);
  // Fills the page with blank lines up to the page length, where pages are
  // separated by gap lines (/PM of 2 and more).
  void fill_page();
  // Marks a new page (page_started, page_number + 1, line_on_page 0), then
  // ends the page before it with end_page.
  void start_new_page();
  // What happens between two pages; may end the run (Q at the pause).
  // Nothing, unless the pages on both sides are printed.
  void end_page();

 private:
  // Whether the current page is printed (it is in the run's range of pages,
  // or the run has none); a printed page marks the page state as having
  // printed one.
  bool prints_this_page();
  void pause_for_operator();
  void wait_for_quit_or_continue();
  void write_gap_lines();
  unsigned char peeked_key();

  TextFile& stream_;
  const PrinterCodeTable& codes_;
  PageState& page_;
  RunSettings& settings_;
  Console& console_;
  Input& input_;
};

// The report output of the run: its text stream, printer codes, page state
// and settings, its console and keyboard.
ReportOutput output_of(Run& run);

}  // namespace tova
