// Replacing a file: the new bytes take the target's name only when they are
// whole, with the permissions of any new file, and nothing else is left in
// the folder; a file not committed leaves the older one as it was.
#include "platform/replacing_file.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/write_all.h"
#include "support/files.h"

namespace tova::testing {
namespace {

TEST(ReplacingFile, ACommitPutsTheNewBytesInTheOldFilesPlace) {
  ScratchDir scratch;
  const std::string target = scratch.file("OUT.DAT");
  write_file(target, "older");
  const mode_t mask = umask(022);
  {
    ReplacingFile file;
    ASSERT_TRUE(file.open(target));
    ASSERT_TRUE(write_all(file.fd(), "newer bytes"));
    EXPECT_EQ(read_file(target), "older");  // until the commit
    ASSERT_TRUE(file.commit());
  }
  umask(mask);
  EXPECT_EQ(read_file(target), "newer bytes");
  struct stat info;
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(file_names_in(scratch.path()), std::vector<std::string>{"OUT.DAT"});
}

TEST(ReplacingFile, WithoutACommitTheOlderFileStays) {
  ScratchDir scratch;
  const std::string target = scratch.file("OUT.DAT");
  write_file(target, "older");
  {
    ReplacingFile file;
    ASSERT_TRUE(file.open(target));
    ASSERT_TRUE(write_all(file.fd(), "half"));
    errno = EIO;  // a failed write, as the caller saw it
    file.discard();
    EXPECT_EQ(errno, EIO);
  }
  {
    ReplacingFile file;  // given up by going out of scope
    ASSERT_TRUE(file.open(target));
    ASSERT_TRUE(write_all(file.fd(), "half"));
  }
  EXPECT_EQ(read_file(target), "older");
  EXPECT_EQ(file_names_in(scratch.path()), std::vector<std::string>{"OUT.DAT"});
}

TEST(ReplacingFile, AFolderThatIsNotThereIsRefusedWithItsReason) {
  ScratchDir scratch;
  ReplacingFile file;
  EXPECT_FALSE(file.open(scratch.file("no/such/OUT.DAT")));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(file.fd(), -1);
  EXPECT_FALSE(file.commit());
}

}  // namespace
}  // namespace tova::testing
