// tova-pdf: draws a report that TOVA wrote as a PDF, as the printer would
// print it.

#include <signal.h>
#include <unistd.h>

#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/pdf_options.h"
#include "pdf/render_pdf.h"
#include "platform/write_all.h"
#include "run/version.h"

namespace {

// Written in pieces: a message needs no memory of its own.
void say_error(std::string_view text) {
  tova::write_all(STDERR_FILENO, "tova-pdf: ");
  tova::write_all(STDERR_FILENO, text);
  tova::write_all(STDERR_FILENO, "\n");
}

}  // namespace

int main(int argc, char** argv) {
  // A reader of standard output that goes away, or a PDF past the file size
  // limit, is reported as a failed write, not as a signal.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = tova::pdf::parse_pdf_options(args, error);
  if (!options) {
    say_error(error + "\nTry 'tova-pdf --help'.");
    return tova::pdf::kPdfBadUsage;
  }
  if (options->help) {
    tova::write_all(STDOUT_FILENO, tova::pdf::kPdfUsage);
    return tova::pdf::kPdfWritten;
  }
  if (options->version) {
    tova::write_all(STDOUT_FILENO,
                    std::string("tova-pdf ") + tova::kVersion + "\n");
    return tova::pdf::kPdfWritten;
  }
  tova::pdf::PdfRun run;
  try {
    run = tova::pdf::render_pdf(*options);
  } catch (const std::bad_alloc&) {
    // Unwinding has removed the temporary PDF.
    say_error("out of memory");
    return tova::pdf::kPdfCannotWrite;
  } catch (const std::exception& e) {
    say_error(std::string("cannot write the PDF: ") + e.what());
    return tova::pdf::kPdfCannotWrite;
  }
  if (!run.warning.empty()) say_error(run.warning);
  if (run.exit_code != tova::pdf::kPdfWritten) {
    say_error(run.error);
    return run.exit_code;
  }
  if (options->verbose) {
    for (const std::string& note : run.notes) say_error(note);
  }
  return tova::pdf::kPdfWritten;
}
