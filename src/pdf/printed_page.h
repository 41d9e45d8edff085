// What the printer puts on paper, line by line: characters placed at their
// positions in the style the printer codes gave them, and the page ends.
// Positions are in points (1/72 inch) from the top left corner of the
// printable area, before any scaling to fit the paper.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "text/box_arms.h"

namespace tova::pdf {

enum class Script : uint8_t { kNormal, kSuper, kSub };

struct TextStyle {
  bool bold = false;
  bool double_strike = false;
  bool underline = false;
  bool italic = false;
  bool double_height = false;
  Script script = Script::kNormal;
  // Width of the character cell against the cell at the report's own pitch:
  // condensed, elite and double width print wider or narrower characters.
  double x_scale = 1.0;

  bool operator==(const TextStyle&) const = default;
};

struct PlacedChar {
  unsigned char bytes[4];  // GB18030 bytes: 1 for ASCII, 2 or 4 otherwise
  uint8_t length;
  double x;      // left edge of the character's cells
  double width;  // all its cells
  TextStyle style;
  std::optional<BoxArms> box;  // drawn as lines instead of a glyph
};

// One printed line: its characters (in the order printed; overprinting by a
// carriage return makes them overlap), the top of the line and the paper
// feed that followed it, so the line fills `top` to `top + advance`.
struct PrintedLine {
  std::vector<PlacedChar> chars;
  double top = 0;
  double advance = 0;
};

// Where the printer's output goes, a page at a time.
class PageSink {
 public:
  virtual ~PageSink() = default;
  virtual void print_line(const PrintedLine& line) = 0;
  virtual void end_page() = 0;
};

}  // namespace tova::pdf
