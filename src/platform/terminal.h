// Terminal modes of standard input.  The settings found at the first change
// are put back on every way out: normal exit, and SIGINT, SIGQUIT, SIGTERM and
// SIGHUP, whose handler (platform/interruption.h) restores the terminal
// before the signal ends the process.
#pragma once

#include <termios.h>

#include <optional>

namespace tova::terminal {

// The terminal's current settings, remembering the first ones seen as the
// settings to restore.  False when standard input is not a terminal.
bool current(struct termios& settings);

// Applies settings at once (TCSANOW: keys typed ahead are kept).
void apply(const struct termios& settings);

// Raw mode for one key wait: no echo, no line editing, no signals, Enter read
// as CR.
struct termios raw_from(const struct termios& settings);

// Printing mode: no echo, no line editing, signals on.
struct termios printing_from(const struct termios& settings);

// The byte with which the terminal in these settings interrupts the program
// (VINTR, Ctrl-C as a rule); nullopt when it sends no signals.
std::optional<unsigned char> interrupt_character(
    const struct termios& settings);

// Puts back the settings found first.
void restore();

}  // namespace tova::terminal
