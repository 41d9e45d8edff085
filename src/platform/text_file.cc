/*
 * Carries one stream at a time: a stdio file, a text held whole in memory or an output device.
 * Each open closes the former stream first, which resets its state. On reading, next_byte() takes
 * bytes from text_ or file_ and filters them for read_line(). On writing, bytes gather in held_
 * until pass_on() gives them to put(), which picks the device or the file. The first failed write
 * leaves its errno in error_ and sets write_failed_, which lasts until close(); on a stream marked
 * as report output it also ends the run.
 */
#include "platform/text_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/diagnostic.h"
#include "platform/dos_names.h"
#include "run/run_end.h"
#include "text/dos_text.h"

namespace tova {
TextFile::~TextFile() {
  close();
}

bool TextFile::open_file(const std::string& path, const char* mode) {
  close();
  if (path.empty() || is_directory(path)) {
    error_ = path.empty() ? ENOENT : EISDIR;
    return false;
  }
  file_ = std::fopen(path.c_str(), mode);
  if (file_ == nullptr) {
    error_ = errno;
    return false;
  }
  take_stream(mode, path);
  return true;
}

// A stream only written gets whole blocks from hold(); the C library's own
// buffer would only split each of them into two writes.
void TextFile::take_stream(const char* mode, const std::string& path) {
  // The modes "wb" and "ab" hold neither character. "rb" and "w+b" do and keep the C library's
  // buffer, since next_byte() reads single bytes. setvbuf has to come before any other operation
  // on the stream.
  if (std::strpbrk(mode, "r+") == nullptr) {
    std::setvbuf(file_, nullptr, _IONBF, 0);
  }
  path_ = path;
}

// Opens for writing without waiting: a FIFO that nobody reads is refused at
// once (ENXIO) instead of stopping the run in open().  Once open, the stream
// blocks again as a file does.
bool TextFile::create_file(const std::string& path, int flags,
                           const char* mode) {
  close();
  if (path.empty() || is_directory(path)) {
    error_ = EISDIR;
    return false;
  }
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    error_ = errno;
    return false;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file_ = fdopen(fd, mode);
  if (file_ == nullptr) {
    error_ = errno;
    ::close(fd);
    return false;
  }
  take_stream(mode, path);
  return true;
}

bool TextFile::open_read(std::string_view dos_name) {
  const auto path = names_.find_existing(dos_name);
  if (!path) {
    close();
    error_ = ENOENT;
    return false;
  }
  if (!open_file(*path, "rb")) return false;
  take_whole_text();
  return true;
}

// Only a regular file is read ahead: the bytes of a FIFO or a device would
// be taken from whoever else reads them, or waited for.
void TextFile::take_whole_text() {
  struct stat info;
  if (fstat(fileno(file_), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<uint64_t>(info.st_size) > kWholeTextLimit) {
    return;
  }
  std::string bytes(static_cast<size_t>(info.st_size), '\0');
  // The text shrinks to what fread delivered, in case the file is shorter by now than fstat said.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file_));
  // From here on file_ is null and in_memory_ alone keeps is_open() true.
  std::fclose(file_);
  file_ = nullptr;
  text_ = gb2312_text_of(bytes, taken_);
  text_at_ = 0;
  in_memory_ = true;
}

bool TextFile::create_read_write(std::string_view dos_name) {
  return create_file(names_.path_for_create(dos_name),
                     O_RDWR | O_CREAT | O_TRUNC, "w+b");
}

bool TextFile::open_append(std::string_view dos_name) {
  return open_file(names_.path_for_create(dos_name), "ab");
}

bool TextFile::create_write(std::string_view dos_name) {
  return create_file(names_.path_for_create(dos_name),
                     O_WRONLY | O_CREAT | O_TRUNC, "wb");
}

void TextFile::open_device(std::unique_ptr<OutputDevice> device) {
  close();
  device_ = std::move(device);
  path_.clear();
}

int TextFile::next_byte() {
  for (;;) {
    int c = EOF;
    if (!in_memory_) {
      c = std::getc(file_);
    } else if (text_at_ < text_.size()) {
      c = static_cast<unsigned char>(text_[text_at_++]);
    }
    if (c == EOF || c == static_cast<unsigned char>(kEndOfFileByte)) {
      // The end is remembered: read_line() asks for no more bytes until rewind() or close() clears
      // the flag, even if more text follows a 0x1A.
      at_end_ = true;
      return EOF;
    }
    if (c != '\r') return c;
  }
}

bool TextFile::read_line(std::span<char> buffer) {
  if (held_length_ != 0) pass_on();
  if (buffer.empty()) return !at_end_;
  size_t n = 0;
  if ((file_ != nullptr || in_memory_) && !at_end_) {
    // One byte stays free for the zero. A buffer of 5 takes "abcd" from "abcdef\n", and the next
    // call goes on with "ef\n".
    while (n + 1 < buffer.size()) {
      const int c = next_byte();
      if (c == EOF) break;
      buffer[n++] = static_cast<char>(c);
      if (c == '\n') break;
    }
  } else {
    at_end_ = true;
  }
  buffer[n] = '\0';
  // A last line "ab" without a LF sets at_end_ but still returns true, as n is 2; the call after
  // it reads nothing and returns false.
  return n > 0 || !at_end_;
}

void TextFile::rewind() {
  // Held bytes must reach the file before the seek, or they would land at its start. The seek is
  // also what C requires between writing a stream and reading it back.
  pass_on();
  if (file_ != nullptr) {
    std::fflush(file_);
    std::fseek(file_, 0, SEEK_SET);
    std::clearerr(file_);
  }
  text_at_ = 0;
  at_end_ = false;
}

void TextFile::failed_write() {
  // Later failures keep the first one's errno, so write_problem() names the original cause.
  if (!write_failed_) error_ = errno;
  write_failed_ = true;
  if (is_output_) {
    end_run(exit_code::kOutput, kOutputWriteFailed, write_problem());
  }
}

// Memory that runs out here loses the words, never the result of the close.
void TextFile::keep_close_problem(bool ok) {
  closed_problem_.clear();
  if (ok) return;
  try {
    if (device_ != nullptr) {
      closed_problem_ = device_->problem();
    } else {
      closed_problem_ = file_problem(path_, "cannot write", error_);
    }
  } catch (const std::bad_alloc&) {
  }
}

std::string TextFile::write_problem() const {
  if (!is_open()) return closed_problem_;
  if (device_ != nullptr) {
    const std::string problem = device_->problem();
    return problem.empty() ? "the printer cannot be written" : problem;
  }
  return file_problem(path_, "cannot write", error_);
}

void TextFile::put(std::string_view bytes) {
  if (bytes.empty()) return;
  if (device_ != nullptr) {
    if (!device_->write(bytes)) failed_write();
  } else if (file_ != nullptr) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
      failed_write();
    }
  }
}

void TextFile::pass_on() {
  const std::string_view held(held_.data(), held_length_);
  // The length is zeroed before put(), so that a close() after a failed write does not pass the
  // same bytes on again.
  held_length_ = 0;
  put(held);
}

// With 65,530 bytes held, 10 more fill the last 6 places; the next round passes the full block of
// 65,536 on and puts the other 4 at its start. A block that has just become full waits for the
// next byte, flush or close.
template <typename Fill>
void TextFile::hold_filled(size_t count, Fill fill) {
  // Before the first write held_ has size 0, so the room checks in hold() and write_line() fail
  // and lead here, where the block is allocated.
  if (held_.empty()) held_.resize(kBlockSize);
  for (size_t done = 0; done < count;) {
    if (held_length_ == held_.size()) pass_on();
    const size_t n = std::min(count - done, held_.size() - held_length_);
    fill(held_.data() + held_length_, done, n);
    held_length_ += n;
    done += n;
  }
}

void TextFile::hold_in_pieces(std::string_view bytes) {
  hold_filled(bytes.size(), [bytes](char* to, size_t from, size_t n) {
    std::memcpy(to, bytes.data() + from, n);
  });
}

void TextFile::hold_with_line_ends(std::string_view bytes) {
  // "a\nb" is held as "a", CR LF and "b"; text behind the last LF gets no line end of its own.
  while (!bytes.empty()) {
    const size_t lf = bytes.find('\n');
    if (lf == std::string_view::npos) {
      hold(bytes);
      break;
    }
    hold(bytes.substr(0, lf));
    hold("\r\n");
    bytes.remove_prefix(lf + 1);
  }
}

// A device gets each write whole and at once; it blocks them itself.
void TextFile::write(std::string_view bytes) {
  hold_with_line_ends(bytes);
  if (device_ != nullptr) pass_on();
}

void TextFile::write_line_in_pieces(size_t indent, std::string_view text) {
  hold_blanks(indent);
  hold_with_line_ends(text);
  hold("\r\n");
  if (device_ != nullptr) pass_on();
}

bool TextFile::flush() {
  pass_on();
  // A "w+b" stream still has the C library's buffer, which pass_on() alone does not empty.
  if (file_ != nullptr && std::fflush(file_) != 0) failed_write();
  return !write_failed_;
}

void TextFile::hold_blanks(size_t count) {
  hold_filled(count, [](char* to, size_t /*from*/, size_t n) {
    std::memset(to, ' ', n);
  });
}

void TextFile::end_job() {
  pass_on();
  if (device_ != nullptr && !device_->end_job()) failed_write();
  flush();
}

bool TextFile::close() {
  // What is still held goes out now; a failure shows in the result, since
  // close also runs after a run has ended on an error.
  is_output_ = false;
  pass_on();
  bool ok = !write_failed_;
  if (file_ != nullptr) {
    if (std::fclose(file_) != 0) {
      // An errno kept from an earlier failed write is not overwritten by that of fclose.
      if (ok) error_ = errno;
      ok = false;
    }
    file_ = nullptr;
  }
  if (device_ != nullptr) {
    if (!device_->close()) ok = false;
  }
  // This has to run before the device and the path are dropped, as the words for the failure are
  // made from them.
  keep_close_problem(ok);
  device_.reset();
  path_.clear();
  text_.clear();
  text_at_ = 0;
  in_memory_ = false;
  taken_ = TextTaken();
  at_end_ = false;
  write_failed_ = false;
  is_output_ = false;
  return ok;
}

}  // namespace tova
