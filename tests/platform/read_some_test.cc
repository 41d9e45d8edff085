// Reading from a descriptor: one read that a signal does not cut short, and
// a read at an offset that goes on until its buffer is full or the file
// ends.
#include "platform/read_some.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "platform/unique_fd.h"
#include "platform/write_all.h"

namespace tova {
namespace {

struct Pipe {
  Pipe() {
    int ends[2];
    EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
    read_end = UniqueFd(ends[0]);
    write_end = UniqueFd(ends[1]);
  }
  UniqueFd read_end;
  UniqueFd write_end;
};

std::string_view text_of(std::span<const char> bytes, ssize_t n) {
  return std::string_view(bytes.data(), n > 0 ? static_cast<size_t>(n) : 0);
}

TEST(ReadSome, GivesWhatHasComeThenTheEnd) {
  Pipe p;
  ASSERT_TRUE(write_all(p.write_end.get(), "report"));
  std::array<char, 64> buffer{};
  const ssize_t n = read_some(p.read_end.get(), buffer);
  EXPECT_EQ(text_of(buffer, n), "report");
  p.write_end.reset();
  EXPECT_EQ(read_some(p.read_end.get(), buffer), 0);
}

TEST(ReadSome, FailsWithErrnoOnADescriptorThatFails) {
  std::array<char, 8> buffer{};
  errno = 0;
  EXPECT_EQ(read_some(-1, buffer), -1);
  EXPECT_EQ(errno, EBADF);
}

void take_signal(int) {}

// A signal that comes while the read waits (its handler set without
// SA_RESTART, so that the read itself returns EINTR) is passed over.
TEST(ReadSome, GoesOnAfterASignal) {
  struct sigaction taken = {}, before = {};
  taken.sa_handler = take_signal;
  sigemptyset(&taken.sa_mask);
  ASSERT_EQ(sigaction(SIGUSR1, &taken, &before), 0);
  Pipe p;
  const pthread_t reader = pthread_self();
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pthread_kill(reader, SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    write_all(p.write_end.get(), "late");
  });
  std::array<char, 16> buffer{};
  const ssize_t n = read_some(p.read_end.get(), buffer);
  writer.join();
  sigaction(SIGUSR1, &before, nullptr);
  EXPECT_EQ(text_of(buffer, n), "late");
}

UniqueFd memory_file(std::string_view bytes) {
  UniqueFd fd(memfd_create("read-at", MFD_CLOEXEC));
  EXPECT_TRUE(fd.valid() && write_all(fd.get(), bytes));
  return fd;
}

TEST(ReadAt, FillsTheBufferFromTheOffsetWithoutMovingThePosition) {
  const UniqueFd fd = memory_file("0123456789");
  const off_t position = lseek(fd.get(), 2, SEEK_SET);
  std::array<uint8_t, 4> into{};
  EXPECT_EQ(read_at(fd.get(), 3, into), 4u);
  EXPECT_EQ(std::string(into.begin(), into.end()), "3456");
  EXPECT_EQ(lseek(fd.get(), 0, SEEK_CUR), position);
}

TEST(ReadAt, StopsAtTheEndOfTheFileAndLeavesTheRestAsItWas) {
  const UniqueFd fd = memory_file("0123456789");
  std::array<uint8_t, 4> into = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(read_at(fd.get(), 8, into), 2u);
  EXPECT_EQ(std::string(into.begin(), into.end()), "89cd");
  EXPECT_EQ(read_at(fd.get(), 20, into), 0u);
  EXPECT_EQ(read_at(-1, 0, into), 0u);
  EXPECT_EQ(std::string(into.begin(), into.end()), "89cd");
}

}  // namespace
}  // namespace tova
