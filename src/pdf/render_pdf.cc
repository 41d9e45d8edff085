#include "pdf/render_pdf.h"

#include <cairo-pdf.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "pdf/cairo_handles.h"
#include "pdf/cjk_font.h"
#include "pdf/pdf_pages.h"
#include "pdf/report_printer.h"
#include "pdf/selected_sheets.h"
#include "platform/dos_names.h"
#include "platform/read_some.h"
#include "platform/replacing_file.h"
#include "platform/unique_fd.h"
#include "platform/write_all.h"
#include "text/page_range.h"
#include "text/utf8_chars.h"

namespace tova::pdf {
namespace {

constexpr double kMargin = 9;  // points: 1/8 inch on every side
constexpr size_t kChunk = 1 << 16;

struct Sheet {
  double width, height;
};

Sheet sheet_of(const PdfOptions& o) {
  Sheet s{o.paper.width, o.paper.length};
  if (o.landscape) std::swap(s.width, s.height);
  return s;
}

// The first pass draws nothing: the printer measures what it prints.
class NoPages : public PageSink {
 public:
  void print_line(const PrintedLine&) override {}
  void end_page() override {}
};

std::string count_of(size_t n, const std::string& thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

// Reads the whole input through `printer`; false when reading fails.
bool read_through(int fd, ReportPrinter& printer, std::string& error) {
  if (lseek(fd, 0, SEEK_SET) != 0) {
    error = strerror(errno);
    return false;
  }
  std::string chunk(kChunk, '\0');
  for (;;) {
    const ssize_t n = read_some(fd, chunk);
    if (n == 0) break;
    if (n < 0) {
      error = strerror(errno);
      return false;
    }
    if (!printer.feed(std::string_view(chunk.data(), static_cast<size_t>(n)))) {
      break;
    }
  }
  printer.finish();
  return true;
}

// Standard input, kept in an unnamed file so that it can be read twice.
UniqueFd spool_stdin(std::string& error) {
  FILE* spool = tmpfile();
  if (spool == nullptr) {
    error = strerror(errno);
    return UniqueFd();
  }
  UniqueFd fd(dup(fileno(spool)));
  fclose(spool);
  std::string chunk(kChunk, '\0');
  for (;;) {
    const ssize_t n = read_some(STDIN_FILENO, chunk);
    if (n == 0) break;
    if (n < 0 ||
        !write_all(fd.get(),
                   std::string_view(chunk.data(), static_cast<size_t>(n)))) {
      error = strerror(errno);
      return UniqueFd();
    }
  }
  return fd;
}

UniqueFd open_report(const std::string& name, std::string& error) {
  if (name == "-") return spool_stdin(error);
  // The name as the command line spells it, found whatever its letter case.
  const std::string path = DosNames().find_existing(name).value_or(name);
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st;
  if (!fd.valid()) {
    error = strerror(errno);
  } else if (fstat(fd.get(), &st) != 0) {
    error = strerror(errno);
    fd = UniqueFd();
  } else if (S_ISDIR(st.st_mode)) {
    // Opening a directory read-only succeeds, so open alone does not catch this.
    error = "it is a directory";
    fd = UniqueFd();
  }
  return fd;
}

// The PDF on its way out, in blocks: cairo hands it over a few dozen bytes
// at a time.  The block is made before cairo writes, since nothing called
// from cairo may throw.
struct Output {
  int fd = -1;
  int error = 0;  // errno of the first failed write
  std::unique_ptr<char[]> block = std::make_unique<char[]>(kChunk);
  size_t held = 0;

  bool write(std::string_view bytes) {
    if (error == 0 && !write_all(fd, bytes)) error = errno != 0 ? errno : EIO;
    return error == 0;
  }
  bool flush() {
    const bool ok = write(std::string_view(block.get(), held));
    held = 0;
    return ok;
  }
};

cairo_status_t write_pdf_bytes(void* closure, const unsigned char* data,
                               unsigned int length) {
  Output* out = static_cast<Output*>(closure);
  const std::string_view bytes(reinterpret_cast<const char*>(data), length);
  if (out->held + bytes.size() > kChunk && !out->flush()) {
    return CAIRO_STATUS_WRITE_ERROR;
  }
  if (bytes.size() >= kChunk) {
    return out->write(bytes) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
  }
  std::copy(bytes.begin(), bytes.end(), out->block.get() + out->held);
  out->held += bytes.size();
  return out->error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

std::string describe_report(const std::string& name) {
  return name == "-" ? std::string("standard input") : name;
}

// The text as UTF-8, which the PDF's metadata must be: a byte that begins
// no UTF-8 character becomes '?'.
std::string as_utf8(std::string_view text) {
  std::string utf8;
  while (!text.empty()) {
    const size_t length = utf8_character_length(text);
    if (length == 0) {
      utf8 += '?';
      text.remove_prefix(1);
    } else {
      utf8.append(text.substr(0, length));
      text.remove_prefix(length);
    }
  }
  return utf8;
}

// The PDF's title: the one given, else the report's name; none for a
// report on standard input, whose PDF has no name of its own to show.
std::string title_of(const PdfOptions& o) {
  if (o.title) return as_utf8(*o.title);
  return o.report == "-" ? std::string() : as_utf8(o.report);
}

bool same_file(int fd, const std::string& path) {
  // Compares device and inode, so a link or another spelling of the path is recognised too. An
  // output that does not exist yet makes stat fail and counts as a different file.
  struct stat a, b;
  return fstat(fd, &a) == 0 && stat(path.c_str(), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What the first pass finds: the printer's setup for the second, the scale
// that makes every page fit, and whether the report has its end mark.
struct Plan {
  PrinterSetup setup;
  double scale = 1;
  bool ended = false;
};

// Lines of a sheet at the report's spacing: what a page of the report runs
// over when it has no end of its own in the bounds of a sheet.
size_t lines_of_a_sheet(const PdfOptions& o, double printable_height) {
  if (o.page_length > 0) return static_cast<size_t>(o.page_length);
  const double lines =
      std::floor(printable_height * o.lines_per_inch / 72 + 1e-9);
  return lines < 1 ? 1 : static_cast<size_t>(lines);
}

// The first pass.  False, with the run's failure set, for no report.
bool plan_pages(int input, const PdfOptions& o, const Sheet& sheet,
                const std::string& shown, Plan& plan, PdfRun& run) {
  const double printable_width = sheet.width - 2 * kMargin;
  const double printable_height = sheet.height - 2 * kMargin;
  const double spacing = 72 / o.lines_per_inch;
  plan.setup.chars_per_inch = o.chars_per_inch;
  plan.setup.lines_per_inch = o.lines_per_inch;
  NoPages measured;
  ReportPrinter measuring(plan.setup, measured);
  std::string error;
  if (!read_through(input, measuring, error)) {
    run.exit_code = kPdfBadReport;
    run.error = "cannot read " + shown + ": " + error;
    return false;
  }
  if (!measuring.error().empty()) {
    run.exit_code = kPdfBadReport;
    run.error =
        shown + " is no report that TOVA wrote: it " + measuring.error();
    return false;
  }
  plan.ended = measuring.ended_with_mark();
  const size_t sheet_lines = lines_of_a_sheet(o, printable_height);
  const double sheet_form = static_cast<double>(sheet_lines) * spacing;
  const bool long_pages = !measuring.long_pages().empty();
  double tallest = measuring.tallest();
  if (!measuring.has_paging_marks()) {
    // Pages that run on without a page end go over sheets of the form, as
    // on continuous paper.
    plan.setup.form_length = sheet_form;
    tallest = long_pages ? sheet_form : std::min(tallest, sheet_form);
  } else {
    if (long_pages) {
      // Pages that run past a sheet's bounds go over sheets of the page
      // length instead.
      plan.setup.long_pages = measuring.long_pages();
      plan.setup.long_page_lines = sheet_lines;
      tallest = std::max(tallest, sheet_form);
    }
    // The report's pages end where it ends them; a page length given makes
    // every sheet room for a whole page, so that a short page prints at
    // the scale of a full one, in this PDF and in the next.
    if (o.page_length > 0) tallest = std::max(tallest, sheet_form);
  }
  const double widest = measuring.widest();
  if (widest > printable_width) plan.scale = printable_width / widest;
  if (tallest > printable_height) {
    plan.scale = std::min(plan.scale, printable_height / tallest);
  }
  return true;
}

// Where the PDF goes: standard output, or a file that replaces the final
// name when everything is written.
class PdfTarget {
 public:
  explicit PdfTarget(const std::string& name) : name_(name) {}

  bool open() {
    if (name_ == "-") {
      out.fd = STDOUT_FILENO;
      return true;
    }
    const bool opened = file_.open(name_);
    out.fd = file_.fd();
    return opened;
  }
  // Makes the PDF final; false, with errno set, when that fails.
  bool commit() { return name_ == "-" || file_.commit(); }

  // Cairo gets the address of this member, so the target must outlive the surface.
  Output out;

 private:
  std::string name_;
  ReplacingFile file_;
};

// What the bounds of a sheet did to the pages, for --verbose.
void add_bound_notes(const ReportPrinter& printer, const Plan& plan,
                     PdfRun& run) {
  const std::vector<size_t>& long_pages = plan.setup.long_pages;
  if (!long_pages.empty()) {
    run.notes.push_back(
        count_of(long_pages.size(), "page") +
        " of the report (the first: page " +
        std::to_string(long_pages.front() + 1) + ") ran past " +
        std::to_string(kMostFeedsOnASheet) + " lines or " +
        std::to_string(kMostCharsOnASheet) +
        " characters, more than a sheet takes: drawn over sheets of " +
        count_of(plan.setup.long_page_lines, "line"));
  }
  if (printer.sheets_ended_at_feeds() > 0) {
    run.notes.push_back(count_of(printer.sheets_ended_at_feeds(), "sheet") +
                        " ended after " + std::to_string(kMostFeedsOnASheet) +
                        " lines fed, more than a printer feeds on one sheet");
  }
  if (printer.sheets_ended_at_chars() > 0) {
    run.notes.push_back(count_of(printer.sheets_ended_at_chars(), "sheet") +
                        " ended after " + std::to_string(kMostCharsOnASheet) +
                        " characters, more than a sheet holds");
  }
}

// The second pass, into `target`.  False, with the run's failure set, when
// the report cannot be read again or the PDF cannot be written.
bool draw_pages(int input, const PdfOptions& o, const Sheet& sheet,
                const Plan& plan, const CjkFont& font, PdfTarget& target,
                std::vector<LeftOut>& left_out, PdfRun& run) {
  const std::string shown = describe_report(o.report);
  const Surface surface(cairo_pdf_surface_create_for_stream(
      write_pdf_bytes, &target.out, sheet.width, sheet.height));
  const std::string title = title_of(o);
  if (!title.empty()) {
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE,
                                   title.c_str());
  }
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR,
                                 "tova-pdf");
  const PaperLayout layout{sheet.width,
                           sheet.height,
                           kMargin,
                           plan.scale,
                           static_cast<double>(o.chars_per_inch),
                           o.lines_per_inch};
  std::string error;
  bool read_ok = true;
  {
    PdfPages pages(surface.get(), layout, font);
    SelectedSheets selected(o.pages.value_or(PageRange{}), pages);
    ReportPrinter printer(plan.setup, selected);
    read_ok = read_through(input, printer, error);
    run.pages = selected.drawn_sheets();
    run.sheets = printer.pages();
    left_out = printer.left_out();
    add_bound_notes(printer, plan, run);
  }
  cairo_surface_finish(surface.get());
  target.out.flush();
  const cairo_status_t status = cairo_surface_status(surface.get());
  if (!read_ok) {
    run.exit_code = kPdfBadReport;
    run.error = "cannot read " + shown + ": " + error;
    return false;
  }
  if (target.out.error != 0 || status != CAIRO_STATUS_SUCCESS) {
    run.exit_code = kPdfCannotWrite;
    run.error = "cannot write " + o.output + ": " +
                (target.out.error != 0 ? strerror(target.out.error)
                                       : cairo_status_to_string(status));
    return false;
  }
  return true;
}

void add_notes(const Plan& plan, const CjkFont& font,
               const std::vector<LeftOut>& left_out, PdfRun& run) {
  char scale_text[32];
  std::snprintf(scale_text, sizeof scale_text, "%.3f", plan.scale);
  const std::string drawn =
      run.pages == run.sheets
          ? count_of(run.pages, "page")
          : count_of(run.pages, "page") + " of " + std::to_string(run.sheets);
  run.notes.insert(run.notes.begin(),
                   drawn + " in " + font.family() + ", scale " + scale_text);
  if (!plan.ended) {
    run.notes.push_back("the report has no end mark: its run stopped early");
  }
  for (const LeftOut& item : left_out) {
    run.notes.push_back("left out: " + item.what + ", " +
                        std::to_string(item.count) +
                        (item.count == 1 ? " time" : " times") +
                        ", first in line " + std::to_string(item.first_line));
  }
}

// tova-pdf --check: the options are good when the font is found.
PdfRun checked_font(const PdfOptions& o) {
  PdfRun run;
  CjkFont font;
  if (!font.find(o.font, run.error)) run.exit_code = kPdfNoFont;
  return run;
}

// Whether the range of --pages holds a sheet of the report; when it holds
// none, the run says so and ends without a PDF.  The sheets are counted as
// the drawing makes them.
bool range_has_sheets(int input, const PageRange& range, const Plan& plan,
                      PdfRun& run) {
  NoPages counted;
  ReportPrinter counting(plan.setup, counted);
  std::string error;
  if (!read_through(input, counting, error)) {
    run.exit_code = kPdfBadReport;
    run.error = "cannot read the report again: " + error;
    return false;
  }
  const auto sheets = static_cast<int64_t>(counting.pages());
  if (std::max<int64_t>(range.first, 1) <= std::min(range.last, sheets)) {
    return true;
  }
  run.warning = "--pages=" + page_range_text(range) + " holds none of the " +
                count_of(counting.pages(), "sheet") +
                " of the report: no PDF is written";
  return false;
}

}  // namespace

PdfRun render_pdf(const PdfOptions& o) {
  PdfRun run;
  const std::string shown = describe_report(o.report);
  std::string error;
  if (o.check) return checked_font(o);
  UniqueFd input = open_report(o.report, error);
  if (!input.valid()) {
    run.exit_code = kPdfBadReport;
    run.error = "cannot read " + shown + ": " + error;
    return run;
  }
  if (o.output != "-" && same_file(input.get(), o.output)) {
    run.exit_code = kPdfBadUsage;
    run.error = "the PDF " + o.output + " would overwrite the report";
    return run;
  }
  const Sheet sheet = sheet_of(o);
  Plan plan;
  if (!plan_pages(input.get(), o, sheet, shown, plan, run)) return run;
  if (o.pages && !range_has_sheets(input.get(), *o.pages, plan, run)) {
    return run;
  }
  CjkFont font;
  if (!font.find(o.font, error)) {
    run.exit_code = kPdfNoFont;
    run.error = error;
    return run;
  }
  PdfTarget target(o.output);
  if (!target.open()) {
    run.exit_code = kPdfCannotWrite;
    run.error = "cannot write " + o.output + ": " + strerror(errno);
    return run;
  }
  std::vector<LeftOut> left_out;
  if (!draw_pages(input.get(), o, sheet, plan, font, target, left_out, run)) {
    return run;
  }
  // Everything that needs memory comes before the PDF is final, so that a
  // run that fails for want of it leaves no PDF.
  add_notes(plan, font, left_out, run);
  std::string cannot_write = "cannot write " + o.output + ": ";
  if (!target.commit()) {
    run.exit_code = kPdfCannotWrite;
    run.error = std::move(cannot_write) + strerror(errno);
    run.notes.clear();
  }
  return run;
}

}  // namespace tova::pdf
