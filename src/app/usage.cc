/*
 * Decides from the first argument alone whether the command line asks for help or the version, or
 * must be refused. Both checks go through is_help and is_version, so a request that
 * answer_help_request answers is never reported by unknown_option. The refusal texts are only
 * built here and handed back, for the caller to print.
 */
#include "app/usage.h"

#include "platform/console_io.h"
#include "run/version.h"
#include "text/ascii.h"

namespace tova {
namespace {

// Ends with its own line end, so it is printed with print_text and closes both refusal texts as it
// stands.
constexpr char kUsage[] =
    "Usage: tova [--pages=FIRST-LAST] [PARAMFILE[/P]] [/P]\n"
    "Prints the records of a dBASE table through a sample table.\n"
    "\n"
    "  PARAMFILE        the parameter file (default TOVA); when it does not\n"
    "                   exist, TOVA asks for every parameter and writes it\n"
    "  /P               print on the printer whatever the output option says\n"
    "  --pages=FIRST-LAST\n"
    "                   print only these pages of the report, by the numbers\n"
    "                   of their page label (either end may be left out:\n"
    "                   --pages=1500-), laid out as in the whole report\n"
    "  -h, --help, /?   show this help (also /H and /HELP)\n"
    "  --version        show the version\n"
    "\n"
    "The parameter file names the dBASE table on its first line; a later\n"
    "line holds the options: /S= sample table, /O= output file or PRN,\n"
    "/TP= report type (2 table, 3 free form), /B= and /E= first and last\n"
    "record, /PL= lines per page, /TT= 1 fills the last page, /ST= record\n"
    "step, /LM= left margin, /PM= lines between pages (1 pauses the\n"
    "printer), /YM= first page number, /Y= /M= /D= print date.  Names may\n"
    "hold folders, up to 255 bytes; in the option line write them with \\\n"
    "(/S=LAYOUTS\\STAFF.SMP), since a / begins the next option.\n"
    "\n"
    "Exit codes: 0 done, 2 unknown option, 5 bad parameter file, 6 bad\n"
    "sample table, 7 table or ZOLK40.DAT missing, 8 not a dBASE table,\n"
    "9 bad output, 19 no usable &FIELD line, 20 out of memory, 21 a\n"
    "setting the report cannot be printed with.  See tova(1).\n";

// A DOS user asks for help with /?, /H or /HELP, in any letter case.
bool is_help(const std::string& arg) {
  // Only the slash forms are compared in upper case: "/help" matches, while "-H" does not and
  // comes back from unknown_option.
  const std::string upper = upper_ascii_copy(arg);
  return arg == "--help" || arg == "-h" || upper == "/?" || upper == "/H" ||
         upper == "/HELP";
}

bool is_version(const std::string& arg) {
  return arg == "--version";
}

}  // namespace

bool answer_help_request(Console& console,
                         const std::vector<std::string>& args) {
  if (args.empty()) return false;
  if (is_help(args[0])) {
    print_text(console, kUsage);
    return true;
  }
  if (is_version(args[0])) {
    print_line(console, std::string("tova ") + kVersion);
    return true;
  }
  return false;
}

std::optional<std::string> unknown_option(
    const std::vector<std::string>& args) {
  // A lone "-" counts as an option too. So does "--pages=2-5" when it is still the first argument,
  // because only help and version requests are let through below.
  if (args.empty() || args[0].empty() || args[0][0] != '-') return std::nullopt;
  if (is_help(args[0]) || is_version(args[0])) return std::nullopt;
  return args[0];
}

std::string bad_usage_text(const std::string& option) {
  return "tova: unknown option " + option + "\n" + kUsage;
}

// The line end is added here, so `problem` comes without one.
std::string bad_page_range_text(const std::string& problem) {
  return "tova: " + problem + "\n" + kUsage;
}

}  // namespace tova
