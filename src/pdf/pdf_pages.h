// Pages drawn into a PDF through cairo: the text in the CJK font, each
// character centred in its own cells so that columns stay true, and the
// box-drawing characters as lines that run through the middle of their
// cells to the cells' edges, so that rules join across cells and lines.
// Each page is written out as soon as it is finished.
//
// The pieces of a rule, cell by cell and line by line, become one
// rectangle (a dashed rule one dashed line): a piece continues the rule
// open at its place, found by its position across for rules that run down,
// so that joining takes the same time for every piece.  A rule that can no
// longer grow is drawn in the next batch, so the page keeps only the rules
// still open.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "pdf/cairo_handles.h"
#include "pdf/cjk_font.h"
#include "pdf/printed_page.h"
#include "platform/char_conversion.h"

namespace tova::pdf {

struct PaperLayout {
  double width = 0;  // of the sheet, in points
  double height = 0;
  double margin = 0;  // on every side
  double scale = 1;   // of the printed lines, to fit the printable area
  double chars_per_inch = 10;  // the report's own grid, for the glyph size
  double lines_per_inch = 6;
};

// A filled rectangle of a rule, in points.
struct Rect {
  double x, y, width, height;
};

// A rule: a filled rectangle, or for a dashed rule the rectangle its dashes
// lie in, with a dash of 0.6 and a gap of 0.4 of `dash_step` along it.
struct Rule {
  Rect r;
  bool across;
  double dash_step = 0;  // 0: solid
};

class PdfPages : public PageSink {
 public:
  // Draws onto `surface`, a cairo PDF surface of the layout's sheet size.
  PdfPages(cairo_surface_t* surface, const PaperLayout& layout,
           const CjkFont& font);
  PdfPages(const PdfPages&) = delete;
  PdfPages& operator=(const PdfPages&) = delete;
  ~PdfPages() override = default;

  void print_line(const PrintedLine& line) override;
  void end_page() override;

 private:
  struct Glyph {
    uint32_t index = 0;
    double advance = 0;  // at the font size, unscaled
    bool known = false;
  };
  // One face's glyphs, found once for every character.
  struct Face {
    cairo_font_face_t* face = nullptr;
    ScaledFont scaled;
    std::vector<Glyph> glyphs;  // by character code, see char_key
  };

  const Glyph& glyph_of(Face& face, const PlacedChar& c);
  const std::string& utf8_of(const PlacedChar& c);
  void draw_text(const PrintedLine& line, const TextStyle& style,
                 std::vector<bool>& done, size_t first);
  void show(Face& face, const TextStyle& style, double x_shift, double y_shift);
  // Rules that run down, open for pieces, by their place across the page
  // (positions in thousandths of a point) and their width and dashes.
  struct DownKey {
    int64_t x, width, dash_step;
    bool operator==(const DownKey&) const = default;
  };
  struct DownKeyHash {
    size_t operator()(const DownKey& k) const;
  };

  void add_box(const PlacedChar& c, double top, double advance);
  void add_underline(const PlacedChar& c, double baseline);
  void add_rule(const Rule& piece);
  bool continue_across(const Rule& piece);
  bool continue_down(const Rule& piece, const DownKey& key);
  void close_rule(const Rule& rule);
  void draw_closed_rules();
  void draw_dashed(size_t first, size_t end);
  double baseline_of(const PrintedLine& line, const TextStyle& style) const;

  Cairo cr_;
  PaperLayout layout_;
  double font_size_;
  bool fake_bold_;  // the family has no bold face: bold is printed twice
  Face regular_;
  Face bold_;
  std::vector<std::string> utf8_;  // by character code
  std::string slow_utf8_;          // for four-byte characters
  CharConversion to_utf8_;

  // The text and glyphs of one style group of a line, as they are shown.
  std::string text_;
  std::vector<cairo_glyph_t> glyphs_;
  std::vector<cairo_text_cluster_t> clusters_;
  std::vector<bool> done_;  // characters of the line already drawn

  // The rules of the page: open ones, which later pieces may continue, and
  // closed ones, which wait for the next batch to be drawn.
  std::optional<Rule> open_across_;
  std::unordered_map<DownKey, Rule, DownKeyHash> open_downs_;
  std::vector<Rect> closed_solid_;
  std::vector<Rule> closed_dashed_;
};

}  // namespace tova::pdf
