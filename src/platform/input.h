// Standard input as the program reads it: whole answers (lines) and single
// keys, taken in order from the one stream.  On a terminal a key wait reads
// one keystroke without echo; otherwise every byte is one key.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tova {

class ConsoleCodec;
class LineEditor;

class Input {
 public:
  virtual ~Input() = default;
  // One answer: the next line, without its line end and without CR bytes.
  // Returns false at the end of input, with `line` empty.
  virtual bool read_line(std::string& line) = 0;
  // Waits for one key and takes it.  The key's character code, 0 for a key
  // without one (function and cursor keys); nullopt at the end of input.  At
  // a terminal its interrupt character (Ctrl-C) raises SIGINT.
  virtual std::optional<unsigned char> wait_key() = 0;
  // The key waiting now, left queued; 0 when none waits.
  virtual unsigned char peek_key() = 0;
  // From the start of printing to the end of the run a terminal stays
  // without echo and line editing, so that the peek sees keys as typed.
  virtual void begin_printing() {}
  virtual void end_printing() {}
};

// Standard input, file descriptor 0.  On a terminal an end of input typed as
// Ctrl-D ends one answer only; the keyboard stays.  With a line editor (a
// terminal only) answers are typed through it; an answer typed ahead in full
// during a key wait is taken as it is.
class StdInput : public Input {
 public:
  explicit StdInput(std::unique_ptr<ConsoleCodec> codec,
                    LineEditor* editor = nullptr);
  ~StdInput() override;

  bool read_line(std::string& line) override;
  std::optional<unsigned char> wait_key() override;
  unsigned char peek_key() override;
  void begin_printing() override;
  void end_printing() override;

 private:
  bool edit_line(std::string& line);
  bool fill_blocking();
  bool fill_within(int milliseconds);
  bool end_is_one_answer() const;
  size_t line_end() const;
  void echo_typed_ahead(std::string_view answer) const;
  void take_front(size_t count);
  std::optional<unsigned char> take_byte();
  std::optional<unsigned char> wait_terminal_key();
  std::optional<unsigned char> take_terminal_key(
      std::optional<unsigned char> interrupt);

  std::unique_ptr<ConsoleCodec> codec_;
  bool is_terminal_;
  LineEditor* editor_;
  bool at_end_ = false;
  bool printing_ = false;
  std::string pending_;  // bytes read from the stream and not yet taken
  // How many of them, from the front, were read while a key wait had the
  // terminal raw: typed ahead, neither echoed nor turned into lines.
  size_t typed_raw_ = 0;
};

}  // namespace tova
