// Console output and keyboard input for every part of the program: texts
// written in call order, answers read as lines, single keys upper-cased.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace tova {

class Console;
class Input;

// Writes the text as it is, without adding a line end.
void print_text(Console& console, std::string_view text);

// Writes the text followed by a line end.
void print_line(Console& console, std::string_view text);

// Waits for one key and takes it: its character code with 'a'..'z' raised to
// 'A'..'Z', 0 for a key without a character code.  Ctrl-C at a terminal
// ends the run by SIGINT, as at a typed answer (a break key of value 0 only
// where SIGINT is ignored).  At the end of input: 13, Enter.
unsigned char read_key(Input& input);

// read_key that tells the end of input apart from a real Enter: nullopt when
// no key can ever come.
std::optional<unsigned char> read_key_or_end(Input& input);

// Reads one answer line into `buffer`, cut to what the buffer holds (its size
// less the terminating zero).  An empty answer at the end of input.
void read_answer(Input& input, std::span<char> buffer);

}  // namespace tova
