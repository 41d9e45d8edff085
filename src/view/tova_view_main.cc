// tova-view: shows a report file in the terminal as it would come out on
// paper, through a pager when the output is a terminal.

#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/console_codec.h"
#include "platform/dos_names.h"
#include "platform/pager.h"
#include "platform/unique_fd.h"
#include "platform/write_all.h"
#include "run/version.h"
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
    "report goes through $PAGER (else less, else more).\n"
    "\n"
    "  -h, --help   show this help\n"
    "  --version    show the version\n"
    "\n"
    "Exit codes: 0 shown, 1 the report cannot be read or shown, 2 bad usage.\n";

void say(int fd, std::string_view text) {
  tova::write_all(fd, text);
}

// Reads the whole file, found as TOVA finds its files (a name in another
// letter case, '\' as separator, in a UTF-8 locale also a name in raw
// GB2312); an error text when it cannot.
std::optional<std::string> read_report(const tova::DosNames& names,
                                       const std::string& name,
                                       std::string& error) {
  const std::string path =
      names.find_existing(names.from_command_line(name)).value_or(name);
  tova::UniqueFd file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) {
    error = strerror(errno);
    return std::nullopt;
  }
  std::string bytes;
  char chunk[65536];
  for (;;) {
    const ssize_t n = read(file.get(), chunk, sizeof chunk);
    if (n == 0) return bytes;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = strerror(errno);
      return std::nullopt;
    }
    bytes.append(chunk, static_cast<size_t>(n));
  }
}

// The C locale (plain ASCII) shows GB2312 bytes as whatever the terminal
// makes of them; a reader there is told once where the Chinese text shows.
void hint_at_utf8(const tova::ConsoleCodec& codec, std::string_view report,
                  const std::string& name) {
  const std::string_view charset = nl_langinfo(CODESET);
  if (codec.is_utf8() || charset != "ANSI_X3.4-1968") return;
  const bool has_chinese =
      std::any_of(report.begin(), report.end(),
                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (!has_chinese) return;
  say(STDERR_FILENO,
      "tova-view: this locale shows the report's GB2312 text as bytes; a "
      "UTF-8 locale\nshows it as Chinese text: LC_ALL=C.UTF-8 tova-view " +
          name + "\n");
}

int show(std::string_view text) {
  if (isatty(STDOUT_FILENO) == 1) {
    if (const std::optional<bool> paged = tova::show_in_pager(text)) {
      return *paged ? kDone : kFailed;
    }
  }
  return tova::write_all(STDOUT_FILENO, text) ? kDone : kFailed;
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
  const std::optional<std::string> report = read_report(names, *name, error);
  if (!report) {
    say(STDERR_FILENO, "tova-view: cannot read " + *name + ": " + error + "\n");
    return kFailed;
  }
  hint_at_utf8(*codec, *report, *name);
  std::string shown = codec->to_screen(tova::report_screen_text(*report));
  shown += codec->finish_screen();
  return show(shown);
}
