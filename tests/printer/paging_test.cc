// Page ends: gap lines, the "^^" line, and the operator pause with its keys.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "printer/printer_support.h"
#include "printer/report_output.h"
#include "run/run_end.h"
#include "support/fake_platform.h"
#include "support/gb.h"

namespace tova::testing {
namespace {

// Comes after the pause prompt once the operator goes on. A run that ends at the pause shows the
// prompt alone.
const std::string kHint = gb("\n打印过程中可用 S 键暂停.....\n\n");
const std::string kPausePrompt =
    gb("请注意分页 Hand the paper,please !\nQ--终止打印 Quit    C--继续 "
       "Continue\n");

// The exit code when `step` ends the run, nullopt when it returns.
std::optional<int> end_code(const std::function<void()>& step) {
  // Catches RunEnd alone, so any other exception leaves the helper and fails the test instead of
  // passing for the end of a run.
  try {
    step();
  } catch (const RunEnd& end) {
    return end.code();
  }
  return std::nullopt;
}

// Puts a RecordingDevice where the report output goes, so a test reads the printed bytes from
// `log` and the operator's messages from `t.console.text`. The device also refers to that console
// text, to note what stood there when a job ended.
class PagingTest : public ::testing::Test {
 protected:
  PagingTest() {
    t.run.text_file.open_device(
        std::make_unique<RecordingDevice>(log, t.console.text));
  }

  void set(bool printer_mode, uint16_t page_gap, uint8_t stop) {
    t.run.settings.printer_mode = printer_mode;
    t.run.settings.page_gap = page_gap;
    t.run.page.stop_requested = stop;
  }

  DeviceLog log;  // outlives the run, whose output is closed last
  TestRun t;
};

TEST_F(PagingTest, EndPageDoesWhatOutputGapAndStopAskFor) {
  struct Case {
    bool printer_mode;
    uint16_t page_gap;
    uint8_t stop;
    std::string output;
    bool pauses;
  };
  // Without a printer, gaps 0 and 1 give "^^", larger gaps give that many blank lines, and a stop
  // changes nothing. With a printer, a stop or a gap of 1 pauses and prints nothing, even at gap
  // 3; otherwise the gap lines come out, none for gap 0.
  const Case cases[] = {
      {false, 0, 0, "^^\r\n", false},
      {false, 1, 0, "^^\r\n", false},
      {false, 1, 1, "^^\r\n", false},
      {false, 3, 0, " \r\n \r\n \r\n", false},
      {false, 2, 1, " \r\n \r\n", false},
      {true, 1, 0, "", true},
      {true, 0, 0, "", false},
      {true, 2, 0, " \r\n \r\n", false},
      {true, 0, 1, "", true},
      {true, 3, 1, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "printer " << c.printer_mode << " gap "
                                      << c.page_gap << " stop " << int{c.stop});
    DeviceLog out;
    // One key is ready in every case. It must be used up by a pause and still be unread without
    // one.
    TestRun run("C");
    run.run.text_file.open_device(
        std::make_unique<RecordingDevice>(out, run.console.text));
    run.run.settings.printer_mode = c.printer_mode;
    run.run.settings.page_gap = c.page_gap;
    run.run.page.stop_requested = c.stop;
    output_of(run.run).end_page();
    EXPECT_EQ(out.all(), c.output);
    EXPECT_EQ(run.console.text, c.pauses ? kPausePrompt + kHint : "");
    EXPECT_EQ(run.input.unread(), c.pauses ? "" : "C");
    // Only a pause clears the request; a run without a printer keeps its 1.
    EXPECT_EQ(run.run.page.stop_requested, c.pauses ? 0 : c.stop);
  }
}

TEST_F(PagingTest, ThePauseEndsTheJobBeforeItAsks) {
  set(true, 1, 0);
  t.run.text_file.write("page one\n");
  t.input.append("C");
  output_of(t.run).end_page();
  t.run.text_file.write("page two\n");
  t.run.text_file.close();
  EXPECT_EQ(log.jobs,
            std::vector<std::string>({"page one\r\n", "page two\r\n"}));
  // The console was still empty when the first job ended, so the prompt can only have come
  // afterwards.
  EXPECT_EQ(log.console_at_job_end.front(), "");
}

TEST_F(PagingTest, PauseKeys) {
  struct Case {
    std::string keys;
    std::optional<int> exit_code;
    unsigned char last_key;
    const char* unread;
  };
  // Letters count in either case, and last_key holds the capital. Keys other than C and Q are read
  // and skipped: "SxC" goes on at its third key. At the end of input last_key keeps the last key
  // read, '\r' for "S\r". The "\r\0C" case gives its length because the string would otherwise
  // stop at the NUL and lose the C.
  const Case cases[] = {
      {"C", std::nullopt, 'C', ""},
      {"cX", std::nullopt, 'C', "X"},
      {"SxC", std::nullopt, 'C', ""},
      {std::string("\r\0C", 3), std::nullopt, 'C', ""},
      {"Q", 0, 'Q', ""},
      {"qC", 0, 'Q', "C"},
      {"SQ", 0, 'Q', ""},
      {"", 0, '0', ""},  // the end of input ends the run as Q does
      {"S\r", 0, '\r', ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    TestRun run(c.keys);
    run.run.settings.printer_mode = true;
    run.run.settings.page_gap = 1;
    EXPECT_EQ(end_code([&] { output_of(run.run).end_page(); }), c.exit_code);
    EXPECT_EQ(run.run.page.last_key, c.last_key);
    EXPECT_EQ(run.input.unread(), c.unread);
    // Asks whether there is an exit code, not whether it is nonzero: an optional holding 0 counts
    // as true.
    EXPECT_EQ(run.console.text,
              c.exit_code ? kPausePrompt : kPausePrompt + kHint);
  }
}

TEST_F(PagingTest, AfterAStopThePagesGoBackToGapLines) {
  set(true, 2, 1);
  t.input.append("C");
  output_of(t.run).end_page();
  EXPECT_EQ(log.all(), "");
  EXPECT_EQ(t.run.page.stop_requested, 0);
  // No key is left, so a second pause would end the run here.
  output_of(t.run).end_page();
  EXPECT_EQ(log.all(), " \r\n \r\n");
}

TEST_F(PagingTest, StartNewPageCountsThePageThenEndsIt) {
  set(false, 0, 0);
  t.run.settings.page_number = 5;
  t.run.page.line_on_page = 40;
  t.run.page.page_started = 0;
  output_of(t.run).start_new_page();
  EXPECT_EQ(t.run.settings.page_number, 6);
  EXPECT_EQ(t.run.page.line_on_page, 0);
  EXPECT_EQ(t.run.page.page_started, 1);
  EXPECT_EQ(log.all(), "^^\r\n");
}

// 32 bits: page 32,768 follows page 32,767, and only the last number wraps.
TEST_F(PagingTest, StartNewPageWrapsThePageNumberAt32Bits) {
  set(true, 0, 0);
  // Printer mode with gap 0 and no stop neither prints nor pauses, so the loop needs no keys.
  for (const uint32_t page : {32767u, 65535u, 4294967295u}) {
    t.run.settings.page_number = page;
    output_of(t.run).start_new_page();
    // The sum is unsigned too: 4294967295 + 1 gives 0.
    EXPECT_EQ(t.run.settings.page_number, page + 1u);
  }
}

TEST_F(PagingTest, TheHintIsForPrinterRunsOnly) {
  output_of(t.run).show_pause_hint();
  EXPECT_EQ(t.console.text, "");
  t.run.settings.printer_mode = true;
  output_of(t.run).show_pause_hint();
  EXPECT_EQ(t.console.text, kHint);
}

}  // namespace
}  // namespace tova::testing
