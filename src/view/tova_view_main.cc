// tova-view: shows a report file in the terminal as it would come out on
// paper, through a pager when the output is a terminal, as it is read.

#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/console_codec.h"
#include "platform/dos_names.h"
#include "platform/pager.h"
#include "platform/read_some.h"
#include "platform/unique_fd.h"
#include "platform/write_all.h"
#include "run/version.h"
#include "text/shell_word.h"
#include "view/report_view.h"

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

constexpr char kUsage[] =
    "Usage: tova-view REPORT\n"
    "Shows a report that TOVA wrote to a file as it comes out on paper:\n"
    "Chinese text in the terminal's character set with the columns of its\n"
    "tables lined up, every page end drawn as a rule with the page's number,\n"
    "and printer control bytes written out as <1B>.  On a terminal the\n"
    "report goes through $PAGER (else less, else more), as it is read.\n"
    "\n"
    "  -h, --help   show this help\n"
    "  --version    show the version\n"
    "\n"
    "Exit codes: 0 shown, 1 the report cannot be read or shown, 2 bad usage.\n";

constexpr size_t kChunk = size_t{64} * 1024;
// The first piece is smaller, so that the first screen comes at once; the
// screen text goes out in blocks of the same size, so that a reader who has
// gone is noticed before much more is converted for nobody.
constexpr size_t kFirstPiece = size_t{16} * 1024;
constexpr size_t kBlock = size_t{16} * 1024;

void say(int fd, std::string_view text) {
  tova::write_all(fd, text);
}

// The report, found as TOVA finds its files (a name in another letter case,
// '\' as separator, in a UTF-8 locale also a name in raw GB2312), opened for
// reading; the reason when it cannot be.
tova::UniqueFd open_report(const tova::DosNames& names, const std::string& name,
                           std::string& error) {
  const std::string path =
      names.find_existing(names.from_command_line(name)).value_or(name);
  tova::UniqueFd file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) error = strerror(errno);
  return file;
}

// The next piece of the report: its size, 0 at the end, -1 with errno set
// when it cannot be read.
ssize_t read_piece(int fd, std::string& piece, size_t size = kChunk) {
  piece.resize(size);
  const ssize_t n = tova::read_some(fd, piece);
  piece.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return n;
}

// The C locale (plain ASCII) shows GB2312 bytes as whatever the terminal
// makes of them; a reader there is told once where the Chinese text shows,
// when the report's first piece holds any.
void hint_at_utf8(const tova::ConsoleCodec& codec, std::string_view first,
                  const std::string& name) {
  const std::string_view charset = nl_langinfo(CODESET);
  if (codec.is_utf8() || charset != "ANSI_X3.4-1968") return;
  const bool has_chinese = std::any_of(first.begin(), first.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x80;
  });
  if (!has_chinese) return;
  say(STDERR_FILENO,
      "tova-view: this locale shows the report's GB2312 text as bytes; a "
      "UTF-8 locale\nshows it as Chinese text: LC_ALL=C.UTF-8 tova-view " +
          tova::shell_word(name) + "\n");
}

// The screen text in the terminal's character set, written out in blocks
// to the pager or standard output: what a piece of the report gave, at
// most 16 KiB at a time.  A reader who has gone (the pager quit, the pipe
// closed) ends the showing; any other failed write is a failure.
class ScreenOutput : public tova::ScreenSink {
 public:
  ScreenOutput(tova::ConsoleCodec& codec, int fd) : codec_(codec), fd_(fd) {}

  void show(std::string_view gb_text) override {
    if (!open_) return;
    block_ += codec_.to_screen(gb_text);
    if (block_.size() >= kBlock) flush();
  }
  void finish() {
    if (open_) block_ += codec_.finish_screen();
    flush();
  }
  // The reader takes more.
  bool open() const { return open_; }
  bool failed() const { return failed_; }

  void flush() {
    if (open_ && !tova::write_all(fd_, block_)) {
      open_ = false;
      failed_ = errno != EPIPE;
    }
    block_.clear();
  }

 private:
  tova::ConsoleCodec& codec_;
  int fd_;
  std::string block_;
  bool open_ = true;
  bool failed_ = false;
};

// Shows the report from its first piece on, as it is read.
int show_report(int report, std::string piece, tova::ConsoleCodec& codec,
                const std::string& name) {
  std::unique_ptr<tova::Pager> pager;
  if (isatty(STDOUT_FILENO) == 1) pager = tova::Pager::start();
  ScreenOutput output(codec, pager ? pager->input() : STDOUT_FILENO);
  tova::ReportView view(output);
  bool read_failed = false;
  while (!piece.empty()) {
    view.feed(piece);
    output.flush();
    if (!output.open()) break;  // the reader has gone
    if (read_piece(report, piece) < 0) {
      read_failed = true;
      say(STDERR_FILENO,
          "tova-view: cannot read " + name + ": " + strerror(errno) + "\n");
      break;
    }
  }
  if (output.open()) view.finish();
  output.finish();
  const bool paged_well = !pager || pager->finish();
  return read_failed || output.failed() || !paged_well ? kFailed : kDone;
}

int bad_usage(std::string_view problem) {
  say(STDERR_FILENO, "tova-view: ");
  say(STDERR_FILENO, problem);
  say(STDERR_FILENO, "\nTry 'tova-view --help'.\n");
  return kBadUsage;
}

}  // namespace

int main(int argc, char** argv) {
  // A reader who quits the pager early is no failure of the viewer.
  signal(SIGPIPE, SIG_IGN);
  std::optional<std::string> name;
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (!options_end && (arg == "-h" || arg == "--help")) {
      say(STDOUT_FILENO, kUsage);
      return kDone;
    }
    if (!options_end && arg == "--version") {
      say(STDOUT_FILENO, std::string("tova-view ") + tova::kVersion + "\n");
      return kDone;
    }
    if (!options_end && arg == "--") {
      options_end = true;
    } else if (!options_end && arg.size() > 1 && arg[0] == '-') {
      return bad_usage("unknown option " + arg);
    } else if (name) {
      return bad_usage("one report at a time");
    } else {
      name = arg;
    }
  }
  if (!name) return bad_usage("no report named");

  auto codec = tova::make_locale_codec();
  const tova::DosNames names(codec->is_utf8() ? tova::NameSpelling::kUtf8
                                              : tova::NameSpelling::kBytes);
  std::string error;
  const tova::UniqueFd report = open_report(names, *name, error);
  std::string first;
  if (report.valid() && read_piece(report.get(), first, kFirstPiece) < 0) {
    error = strerror(errno);
  }
  if (!error.empty()) {
    say(STDERR_FILENO, "tova-view: cannot read " + *name + ": " + error + "\n");
    return kFailed;
  }
  hint_at_utf8(*codec, first, *name);
  try {
    return show_report(report.get(), std::move(first), *codec, *name);
  } catch (const std::bad_alloc&) {
    say(STDERR_FILENO, "tova-view: out of memory\n");
    return kFailed;
  }
}
