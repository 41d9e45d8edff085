// The one text stream of a run (the parameter file, then the sample file,
// then the report output), with DOS text mode emulated: reading drops every
// CR byte and ends at the first 0x1A byte; writing turns every LF into CR LF
// and passes the bytes on to a file in large blocks, to a device write by
// write.
// Names are DOS names (dos_names.h), spelt on disk as the run's DosNames
// say.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_names.h"
#include "platform/line_ends.h"
#include "platform/output_device.h"
#include "platform/text_charset.h"
#include "text/short_copy.h"

namespace tova {

class TextFile {
 public:
  explicit TextFile(DosNames names = DosNames()) : names_(names) {}
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Each open closes what was open before; false when the file cannot be
  // opened (a directory never can).
  // A file opened for reading is read as GB2312 text: a regular file of
  // UTF-8 text is taken into GB2312 and a byte-order mark dropped
  // (text_charset.h); taken() says how.
  bool open_read(std::string_view dos_name);
  bool create_read_write(std::string_view dos_name);  // truncates
  bool open_append(std::string_view dos_name);
  bool create_write(std::string_view dos_name);  // truncates
  // The report output goes to a device; its write failures end the run.
  void open_device(std::unique_ptr<OutputDevice> device);
  // From now on a write failure of this stream ends the run with code 9,
  // "输出文件写入失败".
  void treat_as_report_output() { is_output_ = true; }

  bool is_report_output() const { return is_output_; }
  // The output is a device that draws its sheets from the bytes.
  bool draws_sheets() const {
    return device_ != nullptr && device_->draws_sheets();
  }
  // The system's reason (an errno value) for the last open or write that
  // failed.
  int error() const { return error_; }
  // The failed write, in plain words with the path and the reason, for
  // standard error; after a close that failed, that close's.
  std::string write_problem() const;
  bool is_open() const {
    return file_ != nullptr || device_ != nullptr || in_memory_;
  }
  // How the text of the file open for reading was taken.
  const TextTaken& taken() const { return taken_; }
  const std::string& path() const { return path_; }
  // How this run's names meet the file system, for every file it opens.
  const DosNames& names() const { return names_; }

  // Reads one line into `buffer` as the C library's line read does: it stops
  // behind a LF or when buffer.size() - 1 bytes are read, and zero-terminates
  // the text.  A last line without a LF is a line like the others.  Returns
  // false when nothing was left to read.
  bool read_line(std::span<char> buffer);
  void rewind();

  void write(std::string_view bytes);
  // Writes one line: `indent` blanks, `text` and CR LF.  A LF inside the
  // text becomes CR LF as write() does it; with kNoneInside the caller
  // vouches that there is none, and the text is not searched for one.
  void write_line(size_t indent, std::string_view text,
                  LineEnds inside = LineEnds::kMayBeInside) {
    const size_t length = indent + text.size() + 2;
    if (device_ != nullptr || length > held_.size() - held_length_ ||
        (inside == LineEnds::kMayBeInside &&
         std::memchr(text.data(), '\n', text.size()) != nullptr)) {
      write_line_in_pieces(indent, text);
      return;
    }
    // A report line, whole in the block: no piece needs a look of its own.
    char* to = held_.data() + held_length_;
    blank_short(to, indent);
    copy_short(to + indent, text.data(), text.size());
    to[length - 2] = '\r';
    to[length - 1] = '\n';
    held_length_ += length;
  }
  // Hands what is buffered to the file; false when any write to the stream
  // failed so far.
  bool flush();
  // Ends the job so far (the pages before an operator pause): a device's job
  // is ended, a file gets what is buffered.
  void end_job();
  // Closes the stream; false when any write to it failed.
  bool close();

 private:
  bool open_file(const std::string& path, const char* mode);
  void take_whole_text();
  bool create_file(const std::string& path, int flags, const char* mode);
  void take_stream(const char* mode, const std::string& path);
  int next_byte();
  void put(std::string_view bytes);
  // Written bytes are held in a block of kBlockSize and passed on together.
  void hold(std::string_view bytes) {
    if (bytes.empty()) return;
    if (bytes.size() > held_.size() - held_length_) {
      hold_in_pieces(bytes);
      return;
    }
    std::memcpy(held_.data() + held_length_, bytes.data(), bytes.size());
    held_length_ += bytes.size();
  }
  void hold_in_pieces(std::string_view bytes);
  void hold_blanks(size_t count);
  // Holds `bytes` with every LF turned into CR LF.
  void hold_with_line_ends(std::string_view bytes);
  void write_line_in_pieces(size_t indent, std::string_view text);
  // Puts `count` bytes into the block, passing each full block on;
  // fill(to, from, n) writes the n bytes from the `from`-th on at `to`.
  template <typename Fill>
  void hold_filled(size_t count, Fill fill);
  void pass_on();
  void failed_write();
  void keep_close_problem(bool ok);

  static constexpr size_t kBlockSize = size_t{64} * 1024;
  // A text file up to this size is read whole and its character set told;
  // a sample table cannot be longer (400 lines of at most 1499 bytes, as
  // UTF-8), and a larger file is read as it is.
  static constexpr size_t kWholeTextLimit = size_t{4} * 1024 * 1024;

  DosNames names_;
  std::vector<char> held_;  // allocated by the first write
  size_t held_length_ = 0;
  std::FILE* file_ = nullptr;
  std::unique_ptr<OutputDevice> device_;
  std::string path_;
  // A file read whole: its GB2312 text, read from here on.
  std::string text_;
  size_t text_at_ = 0;
  bool in_memory_ = false;
  TextTaken taken_;
  bool at_end_ = false;
  bool write_failed_ = false;
  std::string closed_problem_;  // the failure of the last close
  int error_ = 0;
  bool is_output_ = false;
};

}  // namespace tova
