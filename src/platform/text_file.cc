#include "platform/text_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos_names.h"
#include "run/run_end.h"
#include "text/dos_text.h"

namespace tova {
TextFile::~TextFile() {
  close();
}

bool TextFile::open_file(const std::string& path, const char* mode) {
  close();
  if (path.empty() || is_directory(path)) return false;
  file_ = std::fopen(path.c_str(), mode);
  if (file_ == nullptr) {
    error_ = errno;
    return false;
  }
  path_ = path;
  return true;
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
  path_ = path;
  return true;
}

bool TextFile::open_read(std::string_view dos_name) {
  const auto path = find_existing(dos_name);
  return path && open_file(*path, "rb");
}

bool TextFile::create_read_write(std::string_view dos_name) {
  return create_file(path_for_create(dos_name), O_RDWR | O_CREAT | O_TRUNC,
                     "w+b");
}

bool TextFile::open_append(std::string_view dos_name) {
  const auto path = find_existing(dos_name);
  return open_file(path ? *path : with_unix_separators(dos_name), "ab");
}

bool TextFile::create_write(std::string_view dos_name) {
  return create_file(path_for_create(dos_name), O_WRONLY | O_CREAT | O_TRUNC,
                     "wb");
}

void TextFile::open_device(std::unique_ptr<OutputDevice> device) {
  close();
  device_ = std::move(device);
  path_.clear();
}

int TextFile::next_byte() {
  for (;;) {
    const int c = std::getc(file_);
    if (c == EOF || c == static_cast<unsigned char>(kEndOfFileByte)) {
      at_end_ = true;
      return EOF;
    }
    if (c != '\r') return c;
  }
}

bool TextFile::read_line(std::span<char> buffer) {
  if (buffer.empty()) return !at_end_;
  size_t n = 0;
  if (file_ != nullptr && !at_end_) {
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
  return !at_end_;
}

void TextFile::rewind() {
  if (file_ != nullptr) {
    std::fflush(file_);
    std::fseek(file_, 0, SEEK_SET);
    std::clearerr(file_);
  }
  at_end_ = false;
}

void TextFile::failed_write() {
  if (!write_failed_) error_ = errno;
  write_failed_ = true;
  if (is_output_) end_run(exit_code::kOutput, kOutputWriteFailed);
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

void TextFile::write(std::string_view bytes) {
  size_t start = 0;
  for (;;) {
    const size_t lf = bytes.find('\n', start);
    if (lf == std::string_view::npos) break;
    // A device gets every line as a whole, so it can pass it on at once.
    if (device_ != nullptr) {
      std::string line(bytes.substr(start, lf - start));
      line += "\r\n";
      put(line);
    } else {
      put(bytes.substr(start, lf - start));
      put("\r\n");
    }
    start = lf + 1;
  }
  put(bytes.substr(start));
}

bool TextFile::flush() {
  if (file_ != nullptr && std::fflush(file_) != 0) failed_write();
  return !write_failed_;
}

void TextFile::end_job() {
  if (device_ != nullptr && !device_->end_job()) failed_write();
  flush();
}

bool TextFile::close() {
  bool ok = !write_failed_;
  if (file_ != nullptr) {
    if (std::fclose(file_) != 0) {
      if (ok) error_ = errno;
      ok = false;
    }
    file_ = nullptr;
  }
  if (device_ != nullptr) {
    if (!device_->close()) ok = false;
    device_.reset();
  }
  path_.clear();
  at_end_ = false;
  write_failed_ = false;
  is_output_ = false;
  return ok;
}

}  // namespace tova
