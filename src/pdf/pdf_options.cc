#include "pdf/pdf_options.h"

#include <cerrno>
#include <cstdlib>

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
    "  --paper=a4|letter    the sheet (default a4)\n"
    "  --landscape          turn the sheet (default portrait)\n"
    "  --cpi=10|12|15|17    characters per inch of the report (default 10)\n"
    "  --lpi=N              lines per inch (default 6)\n"
    "  --page-length=LINES  length of the paper's form in lines, for reports\n"
    "                       whose pages run on without a page end (default:\n"
    "                       the lines that fit on the sheet)\n"
    "  --font=FAMILY        the font (default Noto Sans Mono CJK SC, else\n"
    "                       WenQuanYi Zen Hei Mono)\n"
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
    "Exit codes: 0 written, 1 the report cannot be read or is no report,\n"
    "2 bad usage, 3 no font, 4 the PDF cannot be written.\n";

namespace {

bool parse_number(const std::string& text, double low, double high,
                  double& value) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (errno != 0 || *end != '\0' || !(v >= low && v <= high)) return false;
  value = v;
  return true;
}

bool set_value(PdfOptions& o, const std::string& name, const std::string& value,
               std::string& error) {
  double number = 0;
  if (name == "--paper") {
    if (value == "a4" || value == "A4") {
      o.paper = Paper::kA4;
    } else if (value == "letter" || value == "Letter") {
      o.paper = Paper::kLetter;
    } else {
      error = "unknown paper " + value + " (a4 or letter)";
      return false;
    }
  } else if (name == "--cpi") {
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
         name == "--page-length" || name == "--font";
}

}  // namespace

std::optional<PdfOptions> parse_pdf_options(
    const std::vector<std::string>& args, std::string& error) {
  PdfOptions o;
  std::vector<std::string> names;
  bool options_end = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_end || arg == "-" || arg.empty() || arg[0] != '-') {
      names.push_back(arg);
    } else if (arg == "--") {
      options_end = true;
    } else if (arg == "-h" || arg == "--help") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "-v" || arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--landscape") {
      o.landscape = true;
    } else if (arg == "--portrait") {
      o.landscape = false;
    } else {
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
        value = args[++i];
      } else {
        error = name + " needs a value";
        return std::nullopt;
      }
      if (!set_value(o, name, value, error)) return std::nullopt;
    }
  }
  if (o.help || o.version) return o;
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

std::string default_pdf_name(const std::string& report) {
  if (report == "-") return "-";
  const size_t slash = report.rfind('/');
  const size_t dot = report.rfind('.');
  const bool has_extension = dot != std::string::npos && dot > 0 &&
                             (slash == std::string::npos || dot > slash + 1);
  return (has_extension ? report.substr(0, dot) : report) + ".PDF";
}

}  // namespace tova::pdf
