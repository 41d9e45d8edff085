/*
 * Translates between the text form of the printer codes and the binary table. Parsing goes line by
 * line: split makes tokens, code_area_of turns them into one letter's bytes, and once the whole
 * text is read, assemble lays the areas out behind the index. A problem anywhere in a line is
 * thrown as a Fault and comes back from parse_code_text as a CodeTextError with the line's number.
 * Formatting walks the letters through code_area and writes tokens that the parser takes back.
 */
#include "printer/code_text.h"

#include <array>
#include <optional>
#include <vector>

#include "text/ascii.h"
#include "text/numbers.h"
#include "text/shown_bytes.h"

namespace tova {
namespace {

// The position in the array is the byte's value, so the order must stay as it is: ESC is at 27.
constexpr std::array<std::string_view, 32> kControlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
constexpr uint8_t kSpace = 32;
constexpr uint8_t kDelete = 127;
constexpr char kQuote = '"';
constexpr std::string_view kArgsKey = "ARGS=";

// Bytes the table holds behind its index.
constexpr int kCodeRoom =
    PrinterCodeTable::kEndValueLimit - PrinterCodeTable::kFirstCodeValue;

// A fault in the current line.
struct Fault {
  // Thrown by the helpers below without a line number; parse_code_text catches it and adds the
  // number.
  std::string message;
};

// The text is a view into the line, with the quotes taken off. `quoted` keeps the difference
// between ESC, the byte 27, and "ESC", three letters.
struct Token {
  std::string_view text;
  bool quoted = false;
};

bool is_blank(char c) {
  // The carriage return counts as blank, so that lines ending in CR LF parse like those ending in
  // LF.
  return c == ' ' || c == '\t' || c == '\r';
}

// Shared by both directions: what format_code_text puts in quotes is what append_code_bytes
// accepts there. The quote itself is left out because the text form has no way to escape it.
bool is_printable(uint8_t byte) {
  return byte >= kSpace && byte < kDelete && byte != kQuote;
}

// A token of the table in a message: nothing in it reaches the terminal as
// a control, and a long one is cut.
std::string quoted(std::string_view text) {
  constexpr size_t kLongestQuoted = 40;
  return "'" + shown_ascii(text, kLongestQuoted) + "'";
}

// Blank-separated tokens up to a "#" outside quotes.
std::vector<Token> split(std::string_view line) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    if (is_blank(line[i])) {
      ++i;
    } else if (line[i] == '#') {
      break;
    } else if (line[i] == kQuote) {
      // Jumping straight to the closing quote is what lets "#" and blanks stand inside quotes.
      const size_t close = line.find(kQuote, i + 1);
      if (close == std::string_view::npos) throw Fault{"missing closing quote"};
      tokens.push_back({line.substr(i + 1, close - i - 1), true});
      i = close + 1;
    } else {
      size_t end = i;
      // A quote or "#" ends a plain token without a blank before it: ESC"E" gives the tokens ESC
      // and E, the second one quoted.
      while (end < line.size() && !is_blank(line[end]) && line[end] != '#' &&
             line[end] != kQuote) {
        ++end;
      }
      tokens.push_back({line.substr(i, end - i), false});
      i = end;
    }
  }
  return tokens;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (upper_ascii(c) >= 'A' && upper_ascii(c) <= 'F')
    return upper_ascii(c) - 'A' + 10;
  return -1;
}

std::optional<uint8_t> hex_token(std::string_view text) {
  // Three or four characters mean one or two hex digits, so the value cannot exceed 255: 0x1B is 1
  // * 16 + 11 = 27.
  if (text.size() < 3 || text.size() > 4 || text[0] != '0' ||
      upper_ascii(text[1]) != 'X') {
    return std::nullopt;
  }
  int value = 0;
  for (char c : text.substr(2)) {
    if (hex_value(c) < 0) return std::nullopt;
    value = value * 16 + hex_value(c);
  }
  return static_cast<uint8_t>(value);
}

std::optional<uint8_t> named_byte(std::string_view text) {
  for (size_t i = 0; i < kControlNames.size(); ++i) {
    if (same_ignoring_case(text, kControlNames[i])) {
      return static_cast<uint8_t>(i);
    }
  }
  if (same_ignoring_case(text, "SP")) return kSpace;
  if (same_ignoring_case(text, "DEL")) return kDelete;
  return std::nullopt;
}

void append_code_bytes(const Token& token, std::string& code) {
  if (token.quoted) {
    for (char c : token.text) {
      if (!is_printable(static_cast<uint8_t>(c))) {
        throw Fault{"only printable ASCII may stand in quotes; write " +
                    hex_byte(static_cast<uint8_t>(c)) + " instead"};
      }
    }
    code += token.text;
    return;
  }
  auto byte = hex_token(token.text);
  if (!byte) byte = named_byte(token.text);
  if (!byte) {
    throw Fault{"unknown code byte " + quoted(token.text) +
                " (a control name such as ESC, a hex byte such as 0x1B, or "
                "\"text\")"};
  }
  code += static_cast<char>(*byte);
}

uint8_t descriptor_token(std::string_view text) {
  // The caller must have checked the token with is_descriptor_token, which guarantees that the key
  // is there to cut off. For args=1x3 this leaves "1x3", stored as 64 + 1 + 3 * 4 = 77.
  const std::string_view value = text.substr(kArgsKey.size());
  if (value.size() != 3 || upper_ascii(value[1]) != 'X' || value[0] < '0' ||
      value[0] > '3' || value[2] < '0' || value[2] > '3') {
    throw Fault{"bad parameter descriptor " + quoted(text) +
                ": write args=PxW, P numbers of W digits, each 0 to 3"};
  }
  return descriptor_byte({value[0] - '0', value[2] - '0'});
}

// Looks at the key alone, so that a malformed value such as args=9x9 gets the message about
// descriptors and not the one about unknown code bytes.
bool is_descriptor_token(const Token& token) {
  return !token.quoted && token.text.size() >= kArgsKey.size() &&
         same_ignoring_case(token.text.substr(0, kArgsKey.size()), kArgsKey);
}

char letter_token(const Token& token) {
  // An empty pair of quotes is a token without characters, hence the test before the first one is
  // read.
  const char letter = upper_ascii(token.text.empty() ? '\0' : token.text[0]);
  if (token.quoted || token.text.size() != 1 || letter < 'A' || letter > 'Z') {
    throw Fault{"expected a letter A to Z, found " + quoted(token.text)};
  }
  return letter;
}

// One letter's line: its code area, descriptor included.
std::string code_area_of(const std::vector<Token>& tokens, char letter) {
  std::string area;
  size_t next = 1;
  const bool has_descriptor =
      next < tokens.size() && is_descriptor_token(tokens[next]);
  if (has_descriptor)
    area += static_cast<char>(descriptor_token(tokens[next++].text));
  for (; next < tokens.size(); ++next) {
    if (is_descriptor_token(tokens[next])) {
      throw Fault{"args= must come right after the letter"};
    }
    append_code_bytes(tokens[next], area);
  }
  // Reached by a letter standing alone and also by one followed by empty quotes. With args= the
  // area already holds the descriptor byte, so a descriptor with no code bytes behind it is
  // accepted.
  if (area.empty())
    throw Fault{std::string("letter ") + letter + " has no code"};
  // A code starting with "E" (69) would lose that byte on reading, as 69 means one number of one
  // digit. With args=0x0 the byte 80 goes in front and is dropped in its place.
  if (!has_descriptor && descriptor_of(static_cast<uint8_t>(area[0]))) {
    throw Fault{std::string("the code of ") + letter + " begins with " +
                hex_byte(static_cast<uint8_t>(area[0])) +
                ", which would be read as a parameter descriptor; put "
                "args=0x0 in front of the code bytes"};
  }
  return area;
}

// Lays the areas out behind the index in letter order.
PrinterCodeTable assemble(const std::array<std::string, 26>& areas) {
  PrinterCodeTable table;
  int value = PrinterCodeTable::kFirstCodeValue;
  for (size_t i = 0; i < PrinterCodeTable::kLetters; ++i) {
    // The entry is written before the letter's bytes. A letter with an empty area leaves `value`
    // where it is, so the next entry equals its own, which code_area reads as no code. The caller
    // must have kept the total within kCodeRoom, or the bytes would run out of the table.
    table.bytes[i] = static_cast<uint8_t>(value);
    for (char c : areas[i]) {
      table.bytes[static_cast<size_t>(value++ -
                                      PrinterCodeTable::kValueOfFirstByte)] =
          static_cast<uint8_t>(c);
    }
  }
  // Closes the area of Z, which has no letter behind it to mark its end.
  table.bytes[PrinterCodeTable::kEndEntry] = static_cast<uint8_t>(value);
  return table;
}

void append_formatted_bytes(std::span<const uint8_t> code, std::string& out) {
  size_t i = 0;
  while (i < code.size()) {
    out += ' ';
    // A run of printable bytes shares one pair of quotes: 27, 69, 32 comes out as ESC "E ". A
    // space therefore appears in quotes and not as SP, and a quote byte falls through to hex_byte.
    if (is_printable(code[i])) {
      out += kQuote;
      for (; i < code.size() && is_printable(code[i]); ++i) {
        out += static_cast<char>(code[i]);
      }
      out += kQuote;
      continue;
    }
    if (code[i] < kControlNames.size()) {
      out += kControlNames[code[i]];
    } else if (code[i] == kDelete) {
      out += "DEL";
    } else {
      out += hex_byte(code[i]);
    }
    ++i;
  }
}

}  // namespace

std::variant<PrinterCodeTable, CodeTextError> parse_code_text(
    std::string_view text) {
  std::array<std::string, 26> areas;
  // Zero means not given yet, which works because line numbers start at 1.
  std::array<int, 26> given_on{};
  int used = 0;
  int number = 0;
  while (!text.empty()) {
    ++number;
    // Without a further newline, find gives npos and the minimum takes the rest of the text as the
    // last line. The minimum in remove_prefix then keeps the cut from going past the end.
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    try {
      const std::vector<Token> tokens = split(line);
      if (tokens.empty()) continue;
      const char letter = letter_token(tokens[0]);
      const auto index = static_cast<size_t>(letter - 'A');
      if (given_on[index] != 0) {
        throw Fault{std::string("letter ") + letter +
                    " is given twice (first on line " +
                    std::to_string(given_on[index]) + ")"};
      }
      given_on[index] = number;
      areas[index] = code_area_of(tokens, letter);
      // Descriptor bytes count too. Checking after each letter puts the fault on the line that
      // first goes over the limit.
      used += static_cast<int>(areas[index].size());
      if (used > kCodeRoom) {
        throw Fault{"the codes take " + std::to_string(used) +
                    " bytes, more than the " + std::to_string(kCodeRoom) +
                    " the table holds"};
      }
    } catch (const Fault& fault) {
      return CodeTextError{number, fault.message};
    }
  }
  return assemble(areas);
}

std::string format_code_text(const PrinterCodeTable& table) {
  std::string out =
      "# Printer codes for ^A to ^Z: the letter, args=PxW when the code takes\n"
      "# P numbers of W digits from the text, then the code bytes.\n";
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const auto area = code_area(table, letter);
    if (area.empty()) continue;
    out += letter;
    auto code = area;
    // A first byte from 81 to 93 shows the same args= as the byte 16 below it, so building the
    // table again stores the lower value; count, digits and code stay the same.
    if (const auto descriptor = descriptor_of(area[0])) {
      out += " args=" + std::to_string(descriptor->count) + "x" +
             std::to_string(descriptor->digits);
      code = area.subspan(1);
    }
    append_formatted_bytes(code, out);
    out += '\n';
  }
  return out;
}

}  // namespace tova
