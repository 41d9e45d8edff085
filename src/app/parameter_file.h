// The parameter file: its first non-empty line names the database, one later
// line (the option line) holds the report options as "/KEY=value" pieces.
// Reading it fills RunSettings and echoes every setting on the console.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tova {

class Console;
struct Run;
struct RunSettings;

// Reads the open parameter file (run.text_file, at its start) up to and
// including the option line.
void read_parameter_file(Run& run);

// The parts of an option line that are no option, each as it stands: the
// text in front of its first '/', and every piece from a '/' to the next
// whose key (up to its '=') is none of the option keys, or that has no '='.
std::vector<std::string_view> pieces_that_are_no_option(std::string_view line);

// True when the line (leading blanks already skipped) passes the option-line
// test: its first '/' at 1-based position 1..20 and its first '=' at 3..22.
bool is_option_line(const char* text);

// When `key` occurs in `line`, `field` takes the number behind it (its low
// 16 or 32 bits, as wide as the field); then the prompt is written, without a
// line end.
void get_number_option(Console& console, uint16_t& field, const char* key,
                       const char* line, const char* prompt);
void get_number_option(Console& console, uint32_t& field, const char* key,
                       const char* line, const char* prompt);

// get_number_option, then the field as a signed decimal and a line end.
void show_number_option(Console& console, uint16_t& field, const char* key,
                        const char* line, const char* prompt);

// get_number_option for a record number, then the number as an unsigned
// decimal and a line end.
void show_record_option(Console& console, uint32_t& field, const char* key,
                        const char* line, const char* prompt);

// Writes the signed decimal of `number`, blank-padded in front to `width`,
// into print_date at `place`: exactly `width` bytes, a longer text giving its
// first `width` characters.
void put_date_part(RunSettings& settings, uint16_t number, size_t width,
                   size_t place);

}  // namespace tova
