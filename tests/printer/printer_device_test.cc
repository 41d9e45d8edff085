// The printer device over the stand-in spooler: which names are the
// printer, when jobs begin and end, and how failures show.

#include "platform/printer_device.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "printer/printer_support.h"
#include "printer/report_output.h"
#include "run/run_end.h"
#include "support/fake_platform.h"
#include "support/files.h"

namespace tova::testing {
namespace {

TEST(IsPrinterNameTest, KnowsTheDosDeviceNames) {
  for (const char* name :
       {"PRN", "prn", "Prn.lst", "PRN.", "LPT1", "lpt9", "LPT3.TXT"}) {
    EXPECT_TRUE(is_printer_name(name)) << name;
  }
  for (const char* name : {"", "PRNFILE", "PRN1", "LPT", "LPT0", "LPT10",
                           "LPTX", "REPORT.TXT", ".PRN", "DIR/PRN"}) {
    EXPECT_FALSE(is_printer_name(name)) << name;
  }
}

using Environment = std::map<std::string, std::string>;

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const Environment& values) {
    for (const auto& [name, value] : values) {
      const char* old = getenv(name.c_str());
      saved_.emplace_back(name,
                          old ? std::optional<std::string>(old) : std::nullopt);
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The printer, or nullptr; a refusal's reason is not wanted here.
std::unique_ptr<OutputDevice> printer_or_null() {
  std::string problem;
  return open_printer({}, problem);
}

class PrinterDeviceTest : public ::testing::Test {
 protected:
  std::vector<std::string> jobs() const { return fake_lp_jobs(scratch.path()); }

  ScratchDir scratch;
  ScopedEnvironment environment{fake_lp_environment(scratch.path())};
};

TEST_F(PrinterDeviceTest, IsNotOpenedWithoutASpoolerOnPath) {
  mkdir(scratch.file("empty").c_str(), 0755);
  ScopedEnvironment no_lp(Environment{{"PATH", scratch.file("empty")}});
  EXPECT_EQ(printer_or_null(), nullptr);
}

TEST_F(PrinterDeviceTest, ANonExecutableLpDoesNotCount) {
  mkdir(scratch.file("plain").c_str(), 0755);
  write_file(scratch.file("plain/lp"), "#!/bin/sh\n");
  ScopedEnvironment no_lp(Environment{{"PATH", scratch.file("plain")}});
  EXPECT_EQ(printer_or_null(), nullptr);
}

TEST_F(PrinterDeviceTest, EveryJobBeginsWithItsFirstByte) {
  auto printer = printer_or_null();
  ASSERT_NE(printer, nullptr);
  EXPECT_TRUE(printer->end_job());  // nothing written: no job
  EXPECT_TRUE(printer->write("one\r\n"));
  EXPECT_TRUE(printer->write("two\r\n"));
  EXPECT_TRUE(printer->end_job());
  EXPECT_TRUE(printer->end_job());
  EXPECT_TRUE(printer->write("three"));
  EXPECT_TRUE(printer->close());
  EXPECT_EQ(jobs(), std::vector<std::string>({"one\r\ntwo\r\n", "three"}));
  EXPECT_EQ(read_file(scratch.file("args")), "-s -o raw\n");
}

TEST_F(PrinterDeviceTest, AnUnusedPrinterSendsNoJob) {
  auto printer = printer_or_null();
  ASSERT_NE(printer, nullptr);
  EXPECT_TRUE(printer->close());
  EXPECT_FALSE(file_exists(scratch.file("count")));
}

// Lines are passed on in blocks while the job is open, and the rest when it
// ends, in order and whole.
TEST_F(PrinterDeviceTest, PassesLinesOnInBlocks) {
  constexpr size_t kBlock = 256 * 1024;  // what the spooler gets at a time
  auto printer = printer_or_null();
  ASSERT_NE(printer, nullptr);
  std::string job;
  for (int n = 0; job.size() < kBlock + kBlock / 2; ++n) {
    const std::string line = "line " + std::to_string(n) + "\r\n";
    ASSERT_TRUE(printer->write(line));
    job += line;
  }
  // The job is still open: the spooler has its first block already.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::string received;
  while (std::chrono::steady_clock::now() < deadline) {
    if (file_exists(scratch.file("job.1"))) {
      received = read_file(scratch.file("job.1"));
    }
    if (received.size() >= kBlock - 64) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A block goes on before a line would overfill it.
  EXPECT_GE(received.size(), kBlock - 64);
  EXPECT_EQ(received, job.substr(0, received.size()));
  EXPECT_TRUE(printer->end_job());
  EXPECT_EQ(read_file(scratch.file("job.1")), job);
  EXPECT_TRUE(printer->close());
}

TEST_F(PrinterDeviceTest, ASpoolerThatFailsFailsTheJob) {
  ScopedEnvironment failing(Environment{{"FAKE_LP_EXIT", "3"}});
  auto printer = printer_or_null();
  ASSERT_NE(printer, nullptr);
  EXPECT_TRUE(printer->write("page\r\n"));
  EXPECT_FALSE(printer->end_job());
  EXPECT_FALSE(printer->close());
}

TEST_F(PrinterDeviceTest, ASpoolerThatGoesAwayIsAFailedWrite) {
  ScopedEnvironment failing(
      Environment{{"FAKE_LP_EXIT", "1"}, {"FAKE_LP_EARLY", "1"}});
  auto printer = printer_or_null();
  ASSERT_NE(printer, nullptr);
  // More than a pipe holds (1 MiB, the most an ordinary user may ask for),
  // so the write meets the closed pipe.
  const std::string lots(4 << 20, 'x');
  EXPECT_FALSE(printer->write(lots));
  EXPECT_FALSE(printer->close());
}

TEST_F(PrinterDeviceTest, ASpoolerThatCannotBeStartedIsAFailedWrite) {
  auto printer = printer_or_null();
  ASSERT_NE(printer, nullptr);
  mkdir(scratch.file("empty").c_str(), 0755);
  ScopedEnvironment gone(Environment{{"PATH", scratch.file("empty")}});
  EXPECT_FALSE(printer->write("page\r\n"));
  EXPECT_FALSE(printer->close());
}

// The stand-in lp and the built tova-pdf on PATH, and nothing else.
Environment with_pdf_writer(const std::string& dir) {
  return {
      {"PATH", fake_lp_environment(dir)["PATH"] + ":" +
                   std::string(TOVA_PDF_BINARY)
                       .substr(0, std::string(TOVA_PDF_BINARY).rfind('/'))},
      // The sanitizer build's tova-pdf would report the font caches
      // that cairo and fontconfig keep to the end as leaks, and fail.
      {"LSAN_OPTIONS", "suppressions=" TOVA_SOURCE_DIR "/tests/pdf/lsan.supp"}};
}

// TOVA_PRINT_AS chooses raw jobs (unset, empty or "raw", as ever) or PDF
// jobs through tova-pdf ("pdf"), in any letter case; a PDF job is named by
// its title in the queue.
TEST_F(PrinterDeviceTest, PrintAsChoosesRawOrPdfJobs) {
  struct Case {
    const char* value;  // nullptr: unset
    const char* title;
    const char* args;
    const char* job_start;
  };
  const Case cases[] = {
      {nullptr, "", "-s -o raw\n", "page\r\n"},
      {"", "", "-s -o raw\n", "page\r\n"},
      {"raw", "", "-s -o raw\n", "page\r\n"},
      {"Raw", "REP.PAR", "-s -o raw\n", "page\r\n"},
      {"pdf", "", "-s\n", "%PDF-"},
      {"PDF", "REP.PAR, pages 3-", "-s -t REP.PAR, pages 3-\n", "%PDF-"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    ScopedEnvironment path(with_pdf_writer(scratch.path()));
    ScopedEnvironment print_as(Environment{{"TOVA_PRINT_AS", ""}});
    if (c.value == nullptr) unsetenv("TOVA_PRINT_AS");
    if (c.value != nullptr) setenv("TOVA_PRINT_AS", c.value, 1);
    std::string problem;
    auto printer = open_printer({0, c.title}, problem);
    ASSERT_NE(printer, nullptr) << problem;
    EXPECT_EQ(printer->draws_sheets(), c.job_start[0] == '%');
    ASSERT_TRUE(printer->write("page\r\n\x1A"));
    ASSERT_TRUE(printer->close());
    const auto printed = jobs();
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back().rfind(c.job_start, 0), 0u);
    EXPECT_EQ(read_file(scratch.file("args")), c.args);
  }
}

// TOVA_PDF_OPTIONS reach tova-pdf behind the page length and the title,
// so that they may override them; the sheet shows in the PDF's media box.
TEST_F(PrinterDeviceTest, PdfOptionsReachTheWriter) {
  ScopedEnvironment path(with_pdf_writer(scratch.path()));
  ScopedEnvironment pdf(
      Environment{{"TOVA_PRINT_AS", "pdf"},
                  {"TOVA_PDF_OPTIONS", " --paper=letter  '--landscape' "}});
  std::string problem;
  auto printer = open_printer({20, "REP.PAR"}, problem);
  ASSERT_NE(printer, nullptr) << problem;
  ASSERT_TRUE(printer->write("page\r\n\x1A"));
  ASSERT_TRUE(printer->close());
  ASSERT_EQ(jobs().size(), 1u);
  EXPECT_NE(jobs()[0].find("/MediaBox [ 0 0 792 612 ]"), std::string::npos);
}

// Options that tova-pdf refuses, and words that are no option of a print
// job, are refused before any job, with tova-pdf's message on standard
// error for the ones it refuses.
TEST_F(PrinterDeviceTest, RefusedPdfOptionsStartNoJob) {
  ScopedEnvironment path(with_pdf_writer(scratch.path()));
  const struct {
    const char* options;
    const char* problem;
  } cases[] = {
      {"--cpi=11", "tova-pdf refuses the options"},
      {"--frobnicate", "tova-pdf refuses the options"},
      {"--font='No Such Family'", "tova-pdf refuses the options"},
      {"--paper=a3 --landscape", "tova-pdf refuses the options"},
      {"REPORT.TXT", "REPORT.TXT is no option of a print job"},
      {"-", "- is no option of a print job"},
      {"--help", "--help is no option of a print job"},
      {"--check", "--check is no option of a print job"},
      {"--version", "--version is no option of a print job"},
      {"--font='Noto", "cannot be split into words: a ' is not closed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    ScopedEnvironment pdf(
        Environment{{"TOVA_PRINT_AS", "pdf"}, {"TOVA_PDF_OPTIONS", c.options}});
    std::string problem;
    EXPECT_EQ(open_printer({20, "REP.PAR"}, problem), nullptr);
    EXPECT_EQ(problem.rfind("TOVA_PDF_OPTIONS", 0), 0u) << problem;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
  EXPECT_TRUE(jobs().empty());
}

TEST_F(PrinterDeviceTest, AnotherPrintAsIsRefusedBeforeAnyJob) {
  for (const char* value : {"ps", "raw ", "pdf,raw"}) {
    ScopedEnvironment print_as(Environment{{"TOVA_PRINT_AS", value}});
    std::string problem;
    EXPECT_EQ(open_printer({}, problem), nullptr) << value;
    EXPECT_EQ(problem,
              std::string("TOVA_PRINT_AS must be raw or pdf, not ") + value);
  }
  EXPECT_TRUE(jobs().empty());
}

TEST_F(PrinterDeviceTest, PdfJobsNeedTheirWriter) {
  // Not beside the test program, and not on the stand-in's PATH.
  ScopedEnvironment print_as(Environment{{"TOVA_PRINT_AS", "pdf"}});
  std::string problem;
  EXPECT_EQ(open_printer({}, problem), nullptr);
  EXPECT_NE(problem.find("tova-pdf"), std::string::npos) << problem;
}

// The printer as the report output: the pages before an operator pause are
// one job, handed over while the operator changes the paper.
class PrintingTest : public PrinterDeviceTest {
 protected:
  PrintingTest() {
    t.run.settings.printer_mode = true;
    t.run.settings.page_gap = 1;
    t.run.text_file.open_device(printer_or_null());
    t.run.text_file.treat_as_report_output();
  }

  void print(std::string_view line) {
    std::copy(line.begin(), line.end(), t.run.work_line.begin());
    t.run.work_line[line.size()] = '\0';
    output_of(t.run).write_line(t.run.work_line);
  }

  TestRun t;
};

TEST_F(PrintingTest, APauseEndsTheJob) {
  t.input.append("C");
  print("page one");
  output_of(t.run).start_new_page();
  EXPECT_EQ(jobs(), std::vector<std::string>({"page one\r\n"}));
  print("page two");
  EXPECT_TRUE(t.run.text_file.close());
  EXPECT_EQ(jobs(), std::vector<std::string>({"page one\r\n", "page two\r\n"}));
}

TEST_F(PrintingTest, QuitLeavesThePagesBeforeThePauseWithTheSpooler) {
  t.input.append("Q");
  print("page one");
  EXPECT_THROW(output_of(t.run).start_new_page(), RunEnd);
  EXPECT_TRUE(t.run.text_file.close());
  EXPECT_EQ(jobs(), std::vector<std::string>({"page one\r\n"}));
}

TEST_F(PrintingTest, APauseWithNothingPrintedSendsNoJob) {
  t.input.append("CC");
  output_of(t.run).start_new_page();
  output_of(t.run).start_new_page();
  EXPECT_TRUE(t.run.text_file.close());
  EXPECT_EQ(jobs(), std::vector<std::string>());
}

TEST_F(PrintingTest, AFailingSpoolerAtThePauseIsAWriteFailure) {
  ScopedEnvironment failing(Environment{{"FAKE_LP_EXIT", "2"}});
  print("page one");
  EXPECT_THROW(output_of(t.run).start_new_page(), RunEnd);
  EXPECT_FALSE(t.run.text_file.close());
}

}  // namespace
}  // namespace tova::testing
