/*
 * Turns the command line's arguments into a PdfOptions, or into an error message.
 * parse_pdf_options walks the arguments once: set_switch takes the plain flags, while takes_value
 * and set_value handle the options with a value, the paper going on to parse_paper. File names are
 * collected on the way and judged only after the loop, because help, version and a bare check need
 * none. A repeated option overwrites the earlier one.
 */
#include "pdf/pdf_options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "text/ascii.h"
#include "text/shown_bytes.h"

namespace tova::pdf {

const char kPdfUsage[] =
    "Usage: tova-pdf [OPTION]... REPORT [OUT.PDF]\n"
    "Draws a report that TOVA wrote, in file mode or printer mode, as a PDF,\n"
    "one page for every page of the report, as the printer would print it:\n"
    "a byte below 0x80 takes one cell, a GB2312 character two, box-drawing\n"
    "characters become joined rules, and the printer codes of the system's\n"
    "ESC/P table (bold, double strike, underline, italic, double width and\n"
    "height, condensed, pitch, line spacing) change the text that follows.\n"
    "OUT.PDF defaults to REPORT with its extension replaced by .PDF; '-' as\n"
    "REPORT reads standard input, '-' as OUT.PDF writes standard output.\n"
    "\n"
    "  --paper=SHEET        a4 (the default), a5, letter, legal, or the\n"
    "                       sheet's WIDTHxLENGTH in mm or in, such as\n"
    "                       241x279.4mm or 9.5x11in (1 to 50 inches a side)\n"
    "  --landscape          turn the sheet (default portrait)\n"
    "  --cpi=10|12|15|17    characters per inch of the report (default 10)\n"
    "  --lpi=N              lines per inch (default 6)\n"
    "  --page-length=LINES  the lines of a page of the report: every sheet\n"
    "                       makes room for as many, and a report whose pages\n"
    "                       run on without a page end goes over sheets of\n"
    "                       this length (default: the lines that fit on the\n"
    "                       sheet)\n"
    "  --pages=FIRST-LAST   draw only these sheets, counted from 1 (either\n"
    "                       end may be left out: 12-, -3; or one: 7)\n"
    "  --title=TEXT         the PDF's title (default: the report's name)\n"
    "  --font=FAMILY        the font (default Noto Sans Mono CJK SC, else\n"
    "                       WenQuanYi Zen Hei Mono)\n"
    "  --check              check the options and the font, read no report\n"
    "  -v, --verbose        list what the pages leave out, and the scale\n"
    "  -h, --help           show this help\n"
    "  --version            show the version\n"
    "\n"
    "Pages end where TOVA ended them: at its page-end lines, at its gap\n"
    "lines and at form feeds; a report without any runs on over sheets of\n"
    "the page length.  A report wider or longer than the sheet's printable\n"
    "area (the sheet less 1/8 inch on every side) is scaled down as a whole\n"
    "to fit, never cut.  A sheet takes at most 1,000 lines and 65,536\n"
    "characters; a page of the report that runs past them goes over sheets\n"
    "of the page length.\n"
    "\n"
    "Exit codes: 0 written (or no sheet in the range of --pages: nothing\n"
    "written), 1 the report cannot be read or is no report, 2 bad usage,\n"
    "3 no font, 4 the PDF cannot be written.\n";

namespace {

constexpr double kPointsPerInch = 72;
// An inch is 25.4 mm, so 210 mm comes to 595.276 points, the width of a4 below.
constexpr double kPointsPerMm = 72 / 25.4;
// Sides are compared with their bounds to a thousandth of a point, so that
// 25.4mm is 1 inch.
constexpr double kSlack = 1e-3;
// What a message shows of a value it refuses, at most.
constexpr size_t kShownValue = 40;

struct NamedPaper {
  const char* name;
  PaperSize size;
};

// The names must be in lower case, because parse_paper lowers the text before it compares. Sizes
// are in points, the short side first: letter's 612 by 792 is 8.5 by 11 inches.
constexpr NamedPaper kNamedPapers[] = {
    {"a4", {595.276, 841.890}},
    {"a5", {419.528, 595.276}},
    {"letter", {612, 792}},
    {"legal", {612, 1008}},
};

// A length of digits with an optional fraction ("279.4"), nothing else: no
// sign, exponent or blank, whatever the locale.
std::optional<double> plain_decimal(std::string_view text) {
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos
                                        ? std::string_view()
                                        : text.substr(point + 1);
  const auto digits = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), is_digit);
  };
  // Digits are needed on both sides of a point, so ".5" and "5." are refused, and a second point
  // fails as a non-digit of the fraction. Six whole digits at most keep the value below a million.
  if (whole.empty() || whole.size() > 6 || !digits(whole) ||
      (point != std::string_view::npos &&
       (fraction.empty() || !digits(fraction)))) {
    return std::nullopt;
  }
  // For "279.4" the whole part grows 2, 27, 279, then the unit drops to 0.1 and adds 0.4.
  double value = 0;
  for (char c : whole) value = value * 10 + (c - '0');
  double unit = 1;
  for (char c : fraction) {
    unit /= 10;
    value += (c - '0') * unit;
  }
  return value;
}

// "WIDTHxLENGTH" and a unit, mm or in (in lower case here), in points.
std::optional<PaperSize> measured_paper(std::string_view text) {
  double per_unit = 0;
  if (text.ends_with("mm")) {
    per_unit = kPointsPerMm;
  } else if (text.ends_with("in")) {
    per_unit = kPointsPerInch;
  } else {
    return std::nullopt;
  }
  text.remove_suffix(2);
  // The first 'x' splits the sides; a second one stays in the length, where plain_decimal refuses
  // it.
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = plain_decimal(text.substr(0, x));
  const auto length = plain_decimal(text.substr(x + 1));
  if (!width || !length) return std::nullopt;
  return PaperSize{*width * per_unit, *length * per_unit};
}

// Reads a number that fills the whole text and lies from low to high, both included; `value` is
// left alone on failure. Unlike plain_decimal it takes what strtod takes, such as an exponent or
// leading blanks.
bool parse_number(const std::string& text, double low, double high,
                  double& value) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // The range test is written as a negation so that NaN, for which both comparisons are false, is
  // refused too. Text with no number leaves `end` at its start and fails the second test.
  if (errno != 0 || *end != '\0' || !(v >= low && v <= high)) return false;
  value = v;
  return true;
}

// Expects a name that takes_value accepts: another one would fall through the chain and return
// true with nothing set. A new option with a value therefore has to be added in both functions.
bool set_value(PdfOptions& o, const std::string& name, const std::string& value,
               std::string& error) {
  double number = 0;
  if (name == "--paper") {
    const auto paper = parse_paper(value, error);
    if (!paper) return false;
    o.paper = *paper;
  } else if (name == "--pages") {
    o.pages = parse_page_range(value, error);
    if (!o.pages) return false;
  } else if (name == "--title") {
    o.title = value;
  } else if (name == "--cpi") {
    // The text itself is compared, so "10.0" is refused and atoi below sees nothing but these four
    // numbers.
    if (value != "10" && value != "12" && value != "15" && value != "17") {
      error = "characters per inch must be 10, 12, 15 or 17, not " + value;
      return false;
    }
    o.chars_per_inch = std::atoi(value.c_str());
  } else if (name == "--lpi") {
    if (!parse_number(value, 1, 72, number)) {
      error = "lines per inch must be a number from 1 to 72, not " + value;
      return false;
    }
    o.lines_per_inch = number;
  } else if (name == "--page-length") {
    // The range is checked first, so the cast to int cannot overflow. "66.0" passes as 66, while
    // "66.5" differs from its cast and is refused.
    if (!parse_number(value, 1, 1000, number) ||
        number != static_cast<int>(number)) {
      error =
          "the page length must be a whole number of lines from 1 to "
          "1000, not " +
          value;
      return false;
    }
    o.page_length = static_cast<int>(number);
  } else if (name == "--font") {
    // An empty font in PdfOptions means the built-in families, so an empty value may not pass for
    // a choice.
    if (value.empty()) {
      error = "--font needs a family";
      return false;
    }
    o.font = value;
  }
  return true;
}

bool takes_value(const std::string& name) {
  return name == "--paper" || name == "--cpi" || name == "--lpi" ||
         name == "--page-length" || name == "--font" || name == "--pages" ||
         name == "--title";
}

// An option without a value; false when `arg` is none of them.
bool set_switch(PdfOptions& o, const std::string& arg) {
  if (arg == "-h" || arg == "--help") {
    o.help = true;
  } else if (arg == "--version") {
    o.version = true;
  } else if (arg == "-v" || arg == "--verbose") {
    o.verbose = true;
  } else if (arg == "--landscape" || arg == "--portrait") {
    // Both switches write the same field, so the later of the two wins.
    o.landscape = arg == "--landscape";
  } else if (arg == "--check") {
    o.check = true;
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::optional<PdfOptions> parse_pdf_options(
    const std::vector<std::string>& args, std::string& error) {
  PdfOptions o;
  std::vector<std::string> names;
  bool options_end = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is a name, for standard input or output. After "--" everything is a name, which
    // lets a report's name begin with a dash.
    if (options_end || arg == "-" || arg.empty() || arg[0] != '-') {
      names.push_back(arg);
    } else if (arg == "--") {
      options_end = true;
    } else if (set_switch(o, arg)) {
      continue;
    } else {
      // Only the first '=' splits, so "--title=a=b" gives the title "a=b". Without one, substr
      // returns the whole argument as the name.
      const size_t eq = arg.find('=');
      const std::string name = arg.substr(0, eq);
      if (!takes_value(name)) {
        error = "unknown option " + arg;
        return std::nullopt;
      }
      std::string value;
      if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
      } else if (i + 1 < args.size()) {
        // The next argument is taken whatever it looks like: "--title --check" sets the title to
        // "--check". Moving `i` on keeps it from being read again as an option.
        value = args[++i];
      } else {
        error = name + " needs a value";
        return std::nullopt;
      }
      if (!set_value(o, name, value, error)) return std::nullopt;
    }
  }
  // Reached only when every argument has parsed, so a bad option is reported even beside --help.
  // `report` and `output` stay empty here, and also for a check without names.
  if (o.help || o.version) return o;
  if (names.empty() && o.check) return o;
  if (names.empty()) {
    error = "no report named";
    return std::nullopt;
  }
  if (names.size() > 2) {
    error = "one report and one PDF at a time";
    return std::nullopt;
  }
  o.report = names[0];
  o.output = names.size() == 2 ? names[1] : default_pdf_name(names[0]);
  return o;
}

std::optional<PaperSize> parse_paper(std::string_view text,
                                     std::string& error) {
  // Lowering the text lets "A4" and "9.5X11IN" through; the messages below are still given the
  // text as typed.
  const std::string name = lower_ascii_copy(text);
  for (const NamedPaper& paper : kNamedPapers) {
    if (name == paper.name) return paper.size;
  }
  const auto size = measured_paper(name);
  if (!size) {
    error = "unknown paper " + shown_ascii(text, kShownValue) +
            ": a4, a5, letter, legal, or WIDTHxLENGTH in mm or in, such as "
            "241x279.4mm or 9.5x11in";
    return std::nullopt;
  }
  // Applies to measured sheets only, as the named ones have returned already. The slack admits a
  // side that rounding left a hair outside: 25.4mm may come out just under 72 points.
  const auto fits = [](double side) {
    return side >= kShortestSide - kSlack && side <= kLongestSide + kSlack;
  };
  if (!fits(size->width) || !fits(size->length)) {
    error = "the paper " + shown_ascii(text, kShownValue) +
            " is too small or too large: each side from 1 to 50 inches "
            "(25.4 to 1270 mm)";
    return std::nullopt;
  }
  return size;
}

std::string default_pdf_name(const std::string& report) {
  if (report == "-") return "-";
  const size_t slash = report.rfind('/');
  const size_t dot = report.rfind('.');
  // The dot must lie in the last part of the path and not begin it. "out.d/report" and
  // "dir/.report" therefore count as having no extension and get ".PDF" added, while
  // "dir/report.txt" becomes "dir/report.PDF".
  const bool has_extension = dot != std::string::npos && dot > 0 &&
                             (slash == std::string::npos || dot > slash + 1);
  return (has_extension ? report.substr(0, dot) : report) + ".PDF";
}

}  // namespace tova::pdf
