// The code page of a table, from the .cpg file beside it: none declared
// without one, UTF-8 only where the file says so (64 bytes at most), and
// anything else where it says something else or is a directory.
#include "dbf/code_page.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/files.h"

namespace tova::testing {
namespace {

TEST(TableCodePage, IsWhatTheFileBesideTheTableSays) {
  struct Case {
    const char* name;  // the code-page file; nullptr for none
    std::string says;  // its text
    CodePage code_page;
  };
  const std::string longest_utf8 = "UTF-8" + std::string(59, ' ');
  const std::vector<Case> cases = {
      {nullptr, "", CodePage::kUndeclared},
      {"T.CPG", "UTF-8", CodePage::kUtf8},
      {"t.cpg", " utf8\r\n", CodePage::kUtf8},
      {"T.Cpg", longest_utf8, CodePage::kUtf8},
      {"T.CPG", longest_utf8 + " ", CodePage::kOther},  // too long
      {"T.CPG", "GBK", CodePage::kOther},
      {"T.CPG", "", CodePage::kOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name != nullptr ? c.name : "none") + " " +
                 c.says);
    ScratchDir dir;
    if (c.name != nullptr) write_file(c.name, c.says);
    EXPECT_EQ(table_code_page("T.DBF"), c.code_page);
  }
}

// A directory of the file's name declares something, though nothing that
// can be read: the table is not watched for UTF-8 texts either.
TEST(TableCodePage, ADirectoryOfTheNameIsNoUtf8) {
  ScratchDir dir;
  ASSERT_EQ(mkdir("t.cpg", 0755), 0);
  EXPECT_EQ(table_code_page("T.DBF"), CodePage::kOther);
}

}  // namespace
}  // namespace tova::testing
