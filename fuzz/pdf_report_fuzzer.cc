// tova-pdf's printer and pages on arbitrary bytes, drawn into a PDF that
// goes nowhere: no sheet holds more than its bounds, no position leaves the
// carriage, the bytes fed in two pieces print as fed at once, and the pages
// end where tova-view ends them.
//
// Input: the first byte says where the rest is cut in two.

#include <cairo-pdf.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/cjk_font.h"
#include "pdf/pdf_pages.h"
#include "pdf/report_printer.h"
#include "view/report_view.h"

namespace {

using tova::pdf::PageSink;
using tova::pdf::PrintedLine;

void check(bool condition) {
  if (!condition) std::abort();
}

// Checks what reaches the sheets and counts it, passing it on.
class CheckedSheets : public PageSink {
 public:
  explicit CheckedSheets(PageSink* next) : next_(next) {}

  void print_line(const PrintedLine& line) override {
    check(std::isfinite(line.top) && line.top >= 0 && line.advance >= 0);
    for (const auto& c : line.chars) {
      check(c.x >= 0 && c.x + c.width <= tova::pdf::kCarriageEnd + 1e-6);
    }
    chars_ += line.chars.size();
    ++lines_;
    check(chars_ <= tova::pdf::kMostCharsOnASheet);
    check(lines_ <= tova::pdf::kMostFeedsOnASheet + 1);
    record += std::to_string(line.top) + " " +
              std::to_string(line.chars.size()) + ";";
    if (next_ != nullptr) next_->print_line(line);
  }
  void end_page() override {
    chars_ = 0;
    lines_ = 0;
    record += "|";
    if (next_ != nullptr) next_->end_page();
  }

  std::string record;  // what was printed, to compare two runs

 private:
  PageSink* next_;
  size_t chars_ = 0;
  size_t lines_ = 0;
};

cairo_status_t discard(void*, const unsigned char*, unsigned int) {
  return CAIRO_STATUS_SUCCESS;
}

const tova::pdf::CjkFont* g_font = nullptr;

// One PDF for many inputs, each a page or more of it: finishing a PDF
// (subsetting the font) costs more than drawing a report, so it is done
// every so many inputs only.
class SharedPdf {
 public:
  tova::pdf::PdfPages* pages() {
    if (g_font == nullptr) return nullptr;
    if (pages_ == nullptr || ++uses_ % kInputsAPdf == 0) {
      close();
      surface_ =
          cairo_pdf_surface_create_for_stream(discard, nullptr, 595, 842);
      pages_ = std::make_unique<tova::pdf::PdfPages>(
          surface_, tova::pdf::PaperLayout{595, 842, 9, 0.5, 10, 6}, *g_font);
    }
    return pages_.get();
  }

 private:
  static constexpr size_t kInputsAPdf = 512;

  void close() {
    pages_.reset();
    if (surface_ != nullptr) {
      cairo_surface_finish(surface_);
      cairo_surface_destroy(surface_);
    }
    surface_ = nullptr;
  }

  cairo_surface_t* surface_ = nullptr;
  std::unique_ptr<tova::pdf::PdfPages> pages_;
  size_t uses_ = 0;
};

SharedPdf* g_pdf = nullptr;

}  // namespace

// Caches that cairo, fontconfig and pango keep for the whole process, as in
// tests/pdf/lsan.supp: the leak checker would take them for leaks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libcairo.so\nleak:libfontconfig.so\nleak:libpango\n"
         "leak:libglib\nleak:libgobject\nleak:libharfbuzz\n"
         "leak:libfreetype\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  auto* font = new tova::pdf::CjkFont;  // for the life of the process
  std::string error;
  if (font->find("", error)) g_font = font;
  g_pdf = new SharedPdf;  // for the life of the process
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1,
                               size - 1);
  const size_t cut = data[0] % size;
  tova::pdf::PrinterSetup setup;

  // Drawn into a PDF, fed at once.
  std::string drawn;
  {
    CheckedSheets sheets(g_pdf->pages());
    tova::pdf::ReportPrinter printer(setup, sheets);
    printer.feed(bytes);
    printer.finish();
    drawn = sheets.record;

    // Fed in two pieces, printed the same.
    CheckedSheets again(nullptr);
    tova::pdf::ReportPrinter split(setup, again);
    split.feed(bytes.substr(0, cut));
    split.feed(bytes.substr(std::min(cut, bytes.size())));
    split.finish();
    check(split.error() == printer.error());
    if (printer.error().empty()) check(again.record == drawn);

    // The pages end where tova-view ends them, for a report (one with its
    // end mark as its last byte at most) within the bounds.
    const size_t mark = bytes.find('\x1a');
    if (printer.error().empty() && printer.sheets_ended_at_chars() == 0 &&
        printer.sheets_ended_at_feeds() == 0 &&
        (mark == std::string_view::npos || mark + 1 == bytes.size())) {
      struct : tova::ScreenSink {
        void show(std::string_view) override {}
      } screen;
      tova::ReportView view(screen);
      view.feed(bytes);
      view.finish();
      check(view.page_ends() == printer.page_ends());
    }
  }
  return 0;
}
