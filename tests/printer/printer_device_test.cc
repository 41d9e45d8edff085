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

class PrinterDeviceTest : public ::testing::Test {
 protected:
  std::vector<std::string> jobs() const { return fake_lp_jobs(scratch.path()); }

  ScratchDir scratch;
  ScopedEnvironment environment{fake_lp_environment(scratch.path())};
};

TEST_F(PrinterDeviceTest, IsNotOpenedWithoutASpoolerOnPath) {
  mkdir(scratch.file("empty").c_str(), 0755);
  ScopedEnvironment no_lp(Environment{{"PATH", scratch.file("empty")}});
  EXPECT_EQ(open_printer(), nullptr);
}

TEST_F(PrinterDeviceTest, ANonExecutableLpDoesNotCount) {
  mkdir(scratch.file("plain").c_str(), 0755);
  write_file(scratch.file("plain/lp"), "#!/bin/sh\n");
  ScopedEnvironment no_lp(Environment{{"PATH", scratch.file("plain")}});
  EXPECT_EQ(open_printer(), nullptr);
}

TEST_F(PrinterDeviceTest, EveryJobBeginsWithItsFirstByte) {
  auto printer = open_printer();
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
  auto printer = open_printer();
  ASSERT_NE(printer, nullptr);
  EXPECT_TRUE(printer->close());
  EXPECT_FALSE(file_exists(scratch.file("count")));
}

TEST_F(PrinterDeviceTest, PassesEachLineOnAtOnce) {
  auto printer = open_printer();
  ASSERT_NE(printer, nullptr);
  ASSERT_TRUE(printer->write("first line\r\n"));
  // The job is still open: the spooler has the line before its input ends.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::string received;
  while (std::chrono::steady_clock::now() < deadline) {
    if (file_exists(scratch.file("job.1")))
      received = read_file(scratch.file("job.1"));
    if (received == "first line\r\n") break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(received, "first line\r\n");
  EXPECT_TRUE(printer->close());
}

TEST_F(PrinterDeviceTest, ASpoolerThatFailsFailsTheJob) {
  ScopedEnvironment failing(Environment{{"FAKE_LP_EXIT", "3"}});
  auto printer = open_printer();
  ASSERT_NE(printer, nullptr);
  EXPECT_TRUE(printer->write("page\r\n"));
  EXPECT_FALSE(printer->end_job());
  EXPECT_FALSE(printer->close());
}

TEST_F(PrinterDeviceTest, ASpoolerThatGoesAwayIsAFailedWrite) {
  ScopedEnvironment failing(
      Environment{{"FAKE_LP_EXIT", "1"}, {"FAKE_LP_EARLY", "1"}});
  auto printer = open_printer();
  ASSERT_NE(printer, nullptr);
  // More than a pipe holds, so the write meets the closed pipe.
  const std::string lots(1 << 20, 'x');
  EXPECT_FALSE(printer->write(lots));
  EXPECT_FALSE(printer->close());
}

TEST_F(PrinterDeviceTest, ASpoolerThatCannotBeStartedIsAFailedWrite) {
  auto printer = open_printer();
  ASSERT_NE(printer, nullptr);
  mkdir(scratch.file("empty").c_str(), 0755);
  ScopedEnvironment gone(Environment{{"PATH", scratch.file("empty")}});
  EXPECT_FALSE(printer->write("page\r\n"));
  EXPECT_FALSE(printer->close());
}

// The printer as the report output: the pages before an operator pause are
// one job, handed over while the operator changes the paper.
class PrintingTest : public PrinterDeviceTest {
 protected:
  PrintingTest() {
    t.run.settings.printer_mode = true;
    t.run.settings.page_gap = 1;
    t.run.text_file.open_device(open_printer());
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
