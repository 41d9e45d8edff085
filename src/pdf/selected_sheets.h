// The sheets of a range (tova-pdf --pages), passed on to the pages drawn;
// the others are printed into nothing, so that every sheet of the range
// looks as it does in the PDF of the whole report.
#pragma once

#include <cstddef>

#include "pdf/printed_page.h"
#include "text/page_range.h"

namespace tova::pdf {

class SelectedSheets : public PageSink {
 public:
  SelectedSheets(const PageRange& range, PageSink& drawn)
      : range_(range), drawn_(drawn) {}

  void print_line(const PrintedLine& line) override {
    if (selected()) drawn_.print_line(line);
  }
  void end_page() override {
    if (selected()) {
      drawn_.end_page();
      ++drawn_sheets_;
    }
    ++sheet_;
  }

  size_t drawn_sheets() const { return drawn_sheets_; }

 private:
  bool selected() const { return range_.holds(static_cast<int64_t>(sheet_)); }

  PageRange range_;
  PageSink& drawn_;
  size_t sheet_ = 1;  // the sheet being printed, counted from 1
  size_t drawn_sheets_ = 0;
};

}  // namespace tova::pdf
