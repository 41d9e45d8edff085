// A run whose memory runs out ends with code 20 and "内存不够", wherever the
// allocation fails: this program fails the n-th allocation of a whole run,
// for every n until a run needs no more than n - 1.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/driver.h"
#include "support/dbf_writer.h"
#include "support/failing_allocation.h"
#include "support/fake_platform.h"
#include "support/files.h"
#include "support/gb.h"

namespace tova {
namespace {

TEST(OutOfMemory, EveryFailedAllocationOfARunEndsItWithCodeTwenty) {
  testing::ScratchDir dir;
  testing::write_plain_printer_codes(dir.file("ZOLK40.DAT"));
  testing::write_dbf(dir.file("STAFF.DBF"), {{"NAME", 'C', 30}},
                     {{"WANG XIAOMING FROM THE NORTH"}, {"LI"}});
  testing::write_file(dir.file("REP.PAR"),
                      "staff\r\n/S=REP.SMP/O=OUT.TXT/Y=1995/M=7/D=5\r\n");
  testing::write_file(dir.file("REP.SMP"), "|*1        |&field\r\n");

  const std::vector<std::string> args = {"rep.par"};
  int ended_by_memory = 0;
  for (long n = 1;; ++n) {
    SCOPED_TRACE(n);
    testing::TestRun t;
    testing::failing_allocation::arm(n);
    const int code = run_tova(t.run, args);
    const bool failed_one = testing::failing_allocation::disarm();
    if (!failed_one) {
      EXPECT_EQ(code, 0) << t.console.text;
      break;
    }
    ASSERT_EQ(code, 20) << t.console.text;
    EXPECT_NE(t.console.text.find(testing::gb("内存不够\n")),
              std::string::npos);
    ++ended_by_memory;
  }
  EXPECT_GT(ended_by_memory, 10);
}

}  // namespace
}  // namespace tova
