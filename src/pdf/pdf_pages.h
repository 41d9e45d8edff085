// Pages drawn into a PDF through cairo: the text in the CJK font, each
// character centred in its own cells so that columns stay true, and the
// box-drawing characters as lines that run through the middle of their
// cells to the cells' edges, so that rules join across cells and lines.
// Each page is written out as soon as it is finished.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

class PdfPages : public PageSink {
 public:
  // Draws onto `surface`, a cairo PDF surface of the layout's sheet size.
  PdfPages(cairo_surface_t* surface, const PaperLayout& layout,
           const CjkFont& font);
  PdfPages(const PdfPages&) = delete;
  PdfPages& operator=(const PdfPages&) = delete;
  ~PdfPages() override;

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
    cairo_scaled_font_t* scaled = nullptr;
    std::vector<Glyph> glyphs;  // by character code, see char_key
  };

  const Glyph& glyph_of(Face& face, const PlacedChar& c);
  const std::string& utf8_of(const PlacedChar& c);
  void draw_text(const PrintedLine& line, const TextStyle& style,
                 std::vector<bool>& done, size_t first);
  void show(Face& face, const TextStyle& style, double x_shift, double y_shift);
  void add_box(const PlacedChar& c, double top, double advance);
  void add_underline(const PlacedChar& c, double baseline);
  void add_rule(const Rect& r);
  double baseline_of(const PrintedLine& line, const TextStyle& style) const;

  cairo_t* cr_;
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
  std::vector<bool> done_;     // characters of the line already drawn
  std::vector<Rect> rules_;    // of the page, filled at its end
  std::vector<size_t> downs_;  // the rules of rules_ that run down
  size_t last_across_ = static_cast<size_t>(-1);  // the last across
};

}  // namespace tova::pdf
