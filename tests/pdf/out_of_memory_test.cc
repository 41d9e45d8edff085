// tova-pdf out of memory: wherever an allocation fails while a PDF is made,
// the failure reaches the caller (main says "out of memory") and neither a
// temporary file nor a half PDF is left, an older PDF untouched.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/pdf_options.h"
#include "pdf/render_pdf.h"
#include "support/failing_allocation.h"
#include "support/files.h"

// What cairo, fontconfig and pango keep, or lose, of their own, as in
// tests/pdf/lsan.supp: cairo 1.16 loses 768 bytes with each PDF whose font
// it embeds.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libcairo.so\nleak:libfontconfig.so\nleak:libpango\n"
         "leak:libglib\nleak:libgobject\nleak:libharfbuzz\n"
         "leak:libfreetype\n";
}

namespace tova::pdf {
namespace {

TEST(PdfOutOfMemory, EveryFailedAllocationLeavesNoFileBehind) {
  testing::ScratchDir dir;
  testing::write_file(dir.file("r.txt"),
                      "\xD5\xC5\xA9\xB0\xA9\xA4\r\n^^\r\nB\xA9\xAE\r\n\x1A");
  testing::write_file(dir.file("r.pdf"), "the old PDF");
  PdfOptions options;
  options.report = dir.file("r.txt");
  options.output = dir.file("r.pdf");
  int failed = 0;
  for (long n = 1;; ++n) {
    SCOPED_TRACE(n);
    testing::failing_allocation::arm(n);
    bool threw = false;
    PdfRun run;
    try {
      run = render_pdf(options);
    } catch (const std::bad_alloc&) {
      threw = true;
    }
    const bool failed_one = testing::failing_allocation::disarm();
    if (!failed_one) {
      EXPECT_EQ(run.exit_code, kPdfWritten) << run.error;
      break;
    }
    ASSERT_TRUE(threw) << "allocation " << n << " failed unseen";
    ASSERT_EQ(testing::file_names_in(dir.path()),
              (std::vector<std::string>{"r.pdf", "r.txt"}));
    ASSERT_EQ(testing::read_file(dir.file("r.pdf")), "the old PDF");
    ++failed;
  }
  EXPECT_GT(failed, 10);
}

}  // namespace
}  // namespace tova::pdf
