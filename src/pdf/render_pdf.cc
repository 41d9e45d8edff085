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

#include "pdf/cjk_font.h"
#include "pdf/pdf_pages.h"
#include "pdf/report_printer.h"
#include "platform/console.h"
#include "platform/dos_names.h"
#include "platform/unique_fd.h"

namespace tova::pdf {
namespace {

constexpr double kMargin = 9;  // points: 1/8 inch on every side
constexpr size_t kChunk = 1 << 16;

struct Sheet {
  double width, height;
};

Sheet sheet_of(const PdfOptions& o) {
  Sheet s = o.paper == Paper::kA4 ? Sheet{595.276, 841.890} : Sheet{612, 792};
  if (o.landscape) std::swap(s.width, s.height);
  return s;
}

// The first pass: how far the ink reaches, across and down a page.
class MeasuredPages : public PageSink {
 public:
  void print_line(const PrintedLine& line) override {
    for (const PlacedChar& c : line.chars) {
      widest = std::max(widest, c.x + c.width);
    }
    if (!line.chars.empty()) {
      tallest = std::max(tallest, line.top + line.advance);
    }
  }
  void end_page() override {}
  double widest = 0;
  double tallest = 0;
};

// Reads the whole input through `printer`; false when reading fails.
bool read_through(int fd, ReportPrinter& printer, std::string& error) {
  if (lseek(fd, 0, SEEK_SET) != 0) {
    error = strerror(errno);
    return false;
  }
  std::string chunk(kChunk, '\0');
  for (;;) {
    const ssize_t n = read(fd, chunk.data(), chunk.size());
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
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
    const ssize_t n = read(STDIN_FILENO, chunk.data(), chunk.size());
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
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
  const std::string path = find_existing(name).value_or(name);
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st;
  if (!fd.valid()) {
    error = strerror(errno);
  } else if (fstat(fd.get(), &st) != 0) {
    error = strerror(errno);
    fd = UniqueFd();
  } else if (S_ISDIR(st.st_mode)) {
    error = "it is a directory";
    fd = UniqueFd();
  }
  return fd;
}

struct Output {
  int fd = -1;
  int error = 0;  // errno of the first failed write
};

cairo_status_t write_pdf_bytes(void* closure, const unsigned char* data,
                               unsigned int length) {
  Output* out = static_cast<Output*>(closure);
  if (out->error != 0) return CAIRO_STATUS_WRITE_ERROR;
  if (!write_all(out->fd, std::string_view(reinterpret_cast<const char*>(data),
                                           length))) {
    out->error = errno != 0 ? errno : EIO;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

std::string describe_report(const std::string& name) {
  return name == "-" ? std::string("standard input") : name;
}

bool same_file(int fd, const std::string& path) {
  struct stat a, b;
  return fstat(fd, &a) == 0 && stat(path.c_str(), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A new file beside `target`, with the permissions a new file gets; its
// name is left in `temp`.  -1 when it cannot be made.
int create_beside(const std::string& target, std::string& temp) {
  temp = target + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    temp.clear();
    return -1;
  }
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  return fd;
}

}  // namespace

PdfRun render_pdf(const PdfOptions& o) {
  PdfRun run;
  const std::string shown = describe_report(o.report);
  std::string error;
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
  const double printable_width = sheet.width - 2 * kMargin;
  const double printable_height = sheet.height - 2 * kMargin;
  const double spacing = 72 / o.lines_per_inch;
  PrinterSetup setup{static_cast<double>(o.chars_per_inch), o.lines_per_inch,
                     o.page_length * spacing};

  MeasuredPages measured;
  ReportPrinter measuring(setup, measured);
  if (!read_through(input.get(), measuring, error)) {
    run.exit_code = kPdfBadReport;
    run.error = "cannot read " + shown + ": " + error;
    return run;
  }
  if (!measuring.error().empty()) {
    run.exit_code = kPdfBadReport;
    run.error =
        shown + " is no report that TOVA wrote: it " + measuring.error();
    return run;
  }
  // Pages that run on without a page end go over sheets of the form.
  if (setup.form_length == 0 && !measuring.has_paging_marks()) {
    setup.form_length =
        std::max(1.0, std::floor(printable_height / spacing + 1e-9)) * spacing;
  }
  double tallest = measured.tallest;
  if (setup.form_length > 0) tallest = std::min(tallest, setup.form_length);
  double scale = 1;
  if (measured.widest > printable_width) {
    scale = printable_width / measured.widest;
  }
  if (tallest > printable_height) {
    scale = std::min(scale, printable_height / tallest);
  }

  CjkFont font;
  if (!font.find(o.font, error)) {
    run.exit_code = kPdfNoFont;
    run.error = error;
    return run;
  }

  Output out;
  std::string temp;
  int file = -1;
  if (o.output == "-") {
    out.fd = STDOUT_FILENO;
  } else {
    file = create_beside(o.output, temp);
    if (file < 0) {
      run.exit_code = kPdfCannotWrite;
      run.error = "cannot write " + o.output + ": " + strerror(errno);
      return run;
    }
    out.fd = file;
  }
  auto discard = [&] {
    if (file >= 0) close(file);
    if (!temp.empty()) unlink(temp.c_str());
  };

  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      write_pdf_bytes, &out, sheet.width, sheet.height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                 shown.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR,
                                 "tova-pdf");
  PaperLayout layout{sheet.width,
                     sheet.height,
                     kMargin,
                     scale,
                     static_cast<double>(o.chars_per_inch),
                     o.lines_per_inch};
  std::vector<LeftOut> left_out;
  bool read_ok = true;
  {
    PdfPages pages(surface, layout, font);
    ReportPrinter printer(setup, pages);
    read_ok = read_through(input.get(), printer, error);
    run.pages = printer.pages();
    left_out = printer.left_out();
  }
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (!read_ok) {
    discard();
    run.exit_code = kPdfBadReport;
    run.error = "cannot read " + shown + ": " + error;
    return run;
  }
  if (out.error != 0 || status != CAIRO_STATUS_SUCCESS) {
    discard();
    run.exit_code = kPdfCannotWrite;
    run.error =
        "cannot write " + o.output + ": " +
        (out.error != 0 ? strerror(out.error) : cairo_status_to_string(status));
    return run;
  }
  if (!temp.empty()) {
    int closed = fsync(file);
    if (close(file) != 0) closed = -1;
    file = -1;
    if (closed != 0 || rename(temp.c_str(), o.output.c_str()) != 0) {
      const int problem = errno;
      discard();
      run.exit_code = kPdfCannotWrite;
      run.error = "cannot write " + o.output + ": " + strerror(problem);
      return run;
    }
  }

  char scale_text[32];
  std::snprintf(scale_text, sizeof scale_text, "%.3f", scale);
  run.notes.push_back(std::to_string(run.pages) + " pages in " + font.family() +
                      ", scale " + scale_text);
  if (!measuring.ended_with_mark()) {
    run.notes.push_back("the report has no end mark: its run stopped early");
  }
  for (const LeftOut& item : left_out) {
    run.notes.push_back("left out: " + item.what + ", " +
                        std::to_string(item.count) +
                        (item.count == 1 ? " time" : " times") +
                        ", first in line " + std::to_string(item.first_line));
  }
  return run;
}

}  // namespace tova::pdf
