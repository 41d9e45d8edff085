// Console output and keyboard input for every part of the program: texts
// written in call order, answers read as lines, single keys upper-cased.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace tova {

struct Run;

// Writes the text as it is, without adding a line end.
void print_text(Run& run, std::string_view text);

// Writes the text followed by a line end.
void print_line(Run& run, std::string_view text);

// Waits for one key and takes it: its character code with 'a'..'z' raised to
// 'A'..'Z', 0 for a key without a character code (and for the break key,
// which does not end the program here).  At the end of input: 13, Enter.
unsigned char read_key(Run& run);

// read_key that tells the end of input apart from a real Enter: nullopt when
// no key can ever come.
std::optional<unsigned char> read_key_or_end(Run& run);

// Reads one answer line into `buffer`, cut to what the buffer holds (its size
// less the terminating zero).  An empty answer at the end of input.
void read_answer(Run& run, std::span<char> buffer);

// "内存不够": what the program says when memory is exhausted.
inline constexpr char kOutOfMemoryMessage[] =
    "\xC4\xDA\xB4\xE6\xB2\xBB\xB9\xBB";

// Reports exhausted memory and ends the run with code 20.
[[noreturn]] void out_of_memory(Run& run);

}  // namespace tova
