#include "pdf/pdf_pages.h"

#include <algorithm>
#include <cmath>

#include "text/gb_chars.h"

namespace tova::pdf {
namespace {

constexpr double kLightRule = 0.6;  // points
constexpr double kHeavyRule = 1.6;
constexpr double kUnderline = 0.6;
// The glyph's height against its line and its two cells, so that lines of
// CJK text do not touch.
constexpr double kGlyphFill = 0.9;
// Ideographs sit on the em box from -0.12 to 0.88 em: their middle is this
// far above the baseline.
constexpr double kMiddleAboveBaseline = 0.38;
constexpr double kScriptSize = 2.0 / 3.0;
constexpr double kItalicSlant = 0.2;
// Double strike prints the line a second time with the paper fed a little.
constexpr double kStrikeOffset = 0.3;
constexpr size_t kCharCodes = 65536;
constexpr char kReplacement[] = "\xEF\xBF\xBD";
// A dash takes this much of its step; the gap the rest, half on each side.
constexpr double kDashPart = 0.6;
// Positions summed over different runs of cells differ in their last bits.
constexpr double kTouch = 1e-3;
// Closed rules drawn together: few enough to keep, many enough for one
// path each.
constexpr size_t kRulesInABatch = 4096;

bool near(double a, double b) {
  return std::abs(a - b) < kTouch;
}

int64_t in_thousandths(double points) {
  return std::llround(points / kTouch);
}

// Where a character's glyph and text are kept: ASCII by its byte, a
// double-byte character by its two bytes; four-byte characters are not kept.
int char_key(const PlacedChar& c) {
  if (c.length == 1) return c.bytes[0];
  if (c.length == 2) return c.bytes[0] << 8 | c.bytes[1];
  return -1;
}

double rule_half(Weight weight) {
  switch (weight) {
    case Weight::kLight:
      return kLightRule / 2;
    case Weight::kHeavy:
      return kHeavyRule / 2;
    default:
      return 0;
  }
}

ScaledFont make_scaled(cairo_font_face_t* face, double size) {
  cairo_matrix_t font_matrix;
  cairo_matrix_t identity;
  cairo_matrix_init_scale(&font_matrix, size, size);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  ScaledFont scaled(
      cairo_scaled_font_create(face, &font_matrix, &identity, options));
  cairo_font_options_destroy(options);
  return scaled;
}

}  // namespace

PdfPages::PdfPages(cairo_surface_t* surface, const PaperLayout& layout,
                   const CjkFont& font)
    : cr_(cairo_create(surface)),
      layout_(layout),
      font_size_(kGlyphFill * std::min(2 * 72 / layout.chars_per_inch,
                                       72 / layout.lines_per_inch)),
      fake_bold_(font.bold() == font.regular()),
      utf8_(kCharCodes),
      to_utf8_("UTF-8", "GB18030") {
  regular_.face = font.regular();
  regular_.scaled = make_scaled(regular_.face, font_size_);
  regular_.glyphs.resize(kCharCodes);
  bold_.face = font.bold();
  bold_.scaled = make_scaled(bold_.face, font_size_);
  bold_.glyphs.resize(kCharCodes);

  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr_.get(), options);
  cairo_font_options_destroy(options);
  cairo_set_source_rgb(cr_.get(), 0, 0, 0);
  cairo_translate(cr_.get(), layout.margin, layout.margin);
  cairo_scale(cr_.get(), layout.scale, layout.scale);
}

const std::string& PdfPages::utf8_of(const PlacedChar& c) {
  const int key = char_key(c);
  std::string& kept = key >= 0 ? utf8_[static_cast<size_t>(key)] : slow_utf8_;
  if (key >= 0 && !kept.empty()) return kept;
  kept.clear();
  if (c.length == 1) {
    kept.assign(1, static_cast<char>(c.bytes[0]));
    return kept;
  }
  const std::string_view character(reinterpret_cast<const char*>(c.bytes),
                                   std::min<size_t>(c.length, sizeof c.bytes));
  // A C1 control in the text layer would reach whatever the text is copied
  // into; it prints, and copies, as the replacement character.
  if (is_control_char(character) ||
      !to_utf8_.append_converted(character, kept)) {
    kept = kReplacement;
  }
  return kept;
}

const PdfPages::Glyph& PdfPages::glyph_of(Face& face, const PlacedChar& c) {
  static thread_local Glyph slow;
  const int key = char_key(c);
  Glyph& kept = key >= 0 ? face.glyphs[static_cast<size_t>(key)] : slow;
  if (key >= 0 && kept.known) return kept;
  const std::string& text = utf8_of(c);
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  kept = Glyph{0, font_size_ / 2, true};
  if (cairo_scaled_font_text_to_glyphs(
          face.scaled.get(), 0, 0, text.data(), static_cast<int>(text.size()),
          &glyphs, &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
      count > 0) {
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(face.scaled.get(), glyphs, 1, &extents);
    kept.index = static_cast<uint32_t>(glyphs[0].index);
    kept.advance = extents.x_advance;
  }
  cairo_glyph_free(glyphs);
  return kept;
}

double PdfPages::baseline_of(const PrintedLine& line,
                             const TextStyle& style) const {
  double baseline =
      line.top + line.advance / 2 + kMiddleAboveBaseline * font_size_;
  if (style.script == Script::kSuper) baseline -= 0.35 * font_size_;
  if (style.script == Script::kSub) baseline += 0.15 * font_size_;
  return baseline;
}

void PdfPages::print_line(const PrintedLine& line) {
  std::vector<bool>& done = done_;
  done.assign(line.chars.size(), false);
  for (size_t i = 0; i < line.chars.size(); ++i) {
    const PlacedChar& c = line.chars[i];
    if (c.style.underline) add_underline(c, baseline_of(line, TextStyle{}));
    if (c.box) {
      add_box(c, line.top, line.advance);
      done[i] = true;
    } else if (c.length == 1 && c.bytes[0] == ' ') {
      done[i] = true;
    }
  }
  for (size_t i = 0; i < line.chars.size(); ++i) {
    if (!done[i]) draw_text(line, line.chars[i].style, done, i);
  }
}

// Shows every character of `line` from `first` on in `style`, in one go.
void PdfPages::draw_text(const PrintedLine& line, const TextStyle& style,
                         std::vector<bool>& done, size_t first) {
  Face& face = style.bold ? bold_ : regular_;
  const double size_factor =
      style.script == Script::kNormal ? 1.0 : kScriptSize;
  const double x_size = font_size_ * style.x_scale * size_factor;
  const double baseline = baseline_of(line, style);
  text_.clear();
  glyphs_.clear();
  clusters_.clear();
  for (size_t i = first; i < line.chars.size(); ++i) {
    const PlacedChar& c = line.chars[i];
    if (done[i] || !(c.style == style)) continue;
    done[i] = true;
    const Glyph& glyph = glyph_of(face, c);
    const std::string& utf8 = utf8_of(c);
    const double width = glyph.advance * x_size / font_size_;
    text_ += utf8;
    glyphs_.push_back({glyph.index, c.x + (c.width - width) / 2, baseline});
    clusters_.push_back({static_cast<int>(utf8.size()), 1});
  }
  show(face, style, 0, 0);
  if (style.bold && fake_bold_) show(face, style, kStrikeOffset, 0);
  if (style.double_strike) show(face, style, 0, kStrikeOffset);
}

void PdfPages::show(Face& face, const TextStyle& style, double x_shift,
                    double y_shift) {
  if (glyphs_.empty()) return;
  const double size_factor =
      style.script == Script::kNormal ? 1.0 : kScriptSize;
  const double x_size = font_size_ * style.x_scale * size_factor;
  const double y_size =
      font_size_ * size_factor * (style.double_height ? 2 : 1);
  cairo_matrix_t matrix;
  cairo_matrix_init(&matrix, x_size, 0,
                    style.italic ? -kItalicSlant * y_size : 0, y_size, 0, 0);
  cairo_set_font_face(cr_.get(), face.face);
  cairo_set_font_matrix(cr_.get(), &matrix);
  if (x_shift != 0 || y_shift != 0) {
    for (cairo_glyph_t& g : glyphs_) {
      g.x += x_shift;
      g.y += y_shift;
    }
  }
  cairo_show_text_glyphs(cr_.get(), text_.data(),
                         static_cast<int>(text_.size()), glyphs_.data(),
                         static_cast<int>(glyphs_.size()), clusters_.data(),
                         static_cast<int>(clusters_.size()),
                         static_cast<cairo_text_cluster_flags_t>(0));
}

// The arms of a box-drawing character as rectangles from the middle of its
// cells to their edges.  Where arms meet, each reaches across the other's
// width, so that corners and junctions are closed.  A dashed character is
// one dashed piece across its cells.
void PdfPages::add_box(const PlacedChar& c, double top, double advance) {
  const BoxArms& arms = *c.box;
  const double cx = c.x + c.width / 2;
  const double cy = top + advance / 2;
  const double right = c.x + c.width;
  const double bottom = top + advance;
  if (arms.dashes > 0) {
    const bool across = arms.left != Weight::kNone;
    const double half = rule_half(across ? arms.left : arms.up);
    if (across) {
      add_rule(
          {{c.x, cy - half, c.width, 2 * half}, true, c.width / arms.dashes});
    } else {
      add_rule(
          {{cx - half, top, 2 * half, advance}, false, advance / arms.dashes});
    }
    return;
  }
  const double across_half = std::max(rule_half(arms.up), rule_half(arms.down));
  const double along_half =
      std::max(rule_half(arms.left), rule_half(arms.right));
  if (arms.left != Weight::kNone) {
    const double h = rule_half(arms.left);
    add_rule({{c.x, cy - h, cx + across_half - c.x, 2 * h}, true});
  }
  if (arms.right != Weight::kNone) {
    const double h = rule_half(arms.right);
    add_rule(
        {{cx - across_half, cy - h, right - (cx - across_half), 2 * h}, true});
  }
  if (arms.up != Weight::kNone) {
    const double h = rule_half(arms.up);
    add_rule({{cx - h, top, 2 * h, cy + along_half - top}, false});
  }
  if (arms.down != Weight::kNone) {
    const double h = rule_half(arms.down);
    add_rule(
        {{cx - h, cy - along_half, 2 * h, bottom - (cy - along_half)}, false});
  }
}

void PdfPages::add_underline(const PlacedChar& c, double baseline) {
  add_rule({{c.x, baseline + 0.1 * font_size_, c.width, kUnderline}, true});
}

size_t PdfPages::DownKeyHash::operator()(const DownKey& k) const {
  const auto mix = [](uint64_t h, int64_t v) {
    return (h ^ static_cast<uint64_t>(v)) * 0x100000001B3ull;
  };
  return static_cast<size_t>(
      mix(mix(mix(0xCBF29CE484222325ull, k.x), k.width), k.dash_step));
}

// Adds a piece of a rule.  A piece that continues an open rule (the same
// line across or down, touching or overlapping it along the rule; a dashed
// piece where the dashes before it end) extends that rule instead: a rule
// drawn cell by cell and line by line becomes one rectangle, which keeps
// the page small and leaves no seam where the pieces meet.  Across, the
// rule open is the last one of the line; down, the one open at the piece's
// place across.
void PdfPages::add_rule(const Rule& piece) {
  if (piece.across) {
    if (continue_across(piece)) return;
    if (open_across_) close_rule(*open_across_);
    open_across_ = piece;
    return;
  }
  const DownKey key{in_thousandths(piece.r.x), in_thousandths(piece.r.width),
                    in_thousandths(piece.dash_step)};
  if (continue_down(piece, key)) return;
  auto [at, inserted] = open_downs_.try_emplace(key, piece);
  if (!inserted) {
    close_rule(at->second);
    at->second = piece;
  }
}

bool PdfPages::continue_across(const Rule& piece) {
  if (!open_across_) return false;
  Rule& open = *open_across_;
  const Rect& r = piece.r;
  if (!near(open.r.y, r.y) || !near(open.r.height, r.height) ||
      !near(open.dash_step, piece.dash_step)) {
    return false;
  }
  const double end = open.r.x + open.r.width;
  if (piece.dash_step > 0 ? !near(r.x, end)
                          : r.x < open.r.x - kTouch || r.x > end + kTouch) {
    return false;
  }
  open.r.width = std::max(open.r.width, r.x + r.width - open.r.x);
  return true;
}

// The rule this piece continues ended on the line before, at the same
// place across; positions just either side of a thousandth count too.
bool PdfPages::continue_down(const Rule& piece, const DownKey& key) {
  const Rect& r = piece.r;
  for (const int64_t shift : {0, -1, 1}) {
    DownKey place = key;
    place.x += shift;
    const auto found = open_downs_.find(place);
    if (found == open_downs_.end()) continue;
    Rule& open = found->second;
    if (!near(open.r.x, r.x) || !near(open.r.width, r.width) ||
        !near(open.dash_step, piece.dash_step)) {
      continue;
    }
    const double end = open.r.y + open.r.height;
    if (piece.dash_step > 0 ? !near(r.y, end)
                            : r.y < open.r.y - kTouch || r.y > end + kTouch) {
      continue;
    }
    open.r.height = std::max(open.r.height, r.y + r.height - open.r.y);
    return true;
  }
  return false;
}

void PdfPages::close_rule(const Rule& rule) {
  if (rule.dash_step > 0) {
    closed_dashed_.push_back(rule);
  } else {
    closed_solid_.push_back(rule.r);
  }
  if (closed_solid_.size() + closed_dashed_.size() >= kRulesInABatch) {
    draw_closed_rules();
  }
}

void PdfPages::draw_closed_rules() {
  if (!closed_solid_.empty()) {
    cairo_new_path(cr_.get());
    for (const Rect& r : closed_solid_) {
      cairo_rectangle(cr_.get(), r.x, r.y, r.width, r.height);
    }
    cairo_fill(cr_.get());
    closed_solid_.clear();
  }
  size_t first = 0;
  for (size_t i = 1; i <= closed_dashed_.size(); ++i) {
    if (i == closed_dashed_.size() ||
        !near(closed_dashed_[i].dash_step, closed_dashed_[first].dash_step) ||
        closed_dashed_[i].across != closed_dashed_[first].across ||
        !near(closed_dashed_[i].across ? closed_dashed_[i].r.height
                                       : closed_dashed_[i].r.width,
              closed_dashed_[first].across ? closed_dashed_[first].r.height
                                           : closed_dashed_[first].r.width)) {
      draw_dashed(first, i);
      first = i;
    }
  }
  closed_dashed_.clear();
}

// Dashed rules first to end, all of one step, direction and thickness, as
// one dashed path through their middles.
void PdfPages::draw_dashed(size_t first, size_t end) {
  if (first >= end) return;
  const Rule& model = closed_dashed_[first];
  const double step = model.dash_step;
  // The pattern starts in the gap before the first dash, a fifth of a
  // step from the cell's edge.
  const double dashes[] = {kDashPart * step, (1 - kDashPart) * step};
  cairo_save(cr_.get());
  cairo_new_path(cr_.get());
  cairo_set_line_cap(cr_.get(), CAIRO_LINE_CAP_BUTT);
  cairo_set_line_width(cr_.get(),
                       model.across ? model.r.height : model.r.width);
  cairo_set_dash(cr_.get(), dashes, 2, (1 + kDashPart) / 2 * step);
  for (size_t i = first; i < end; ++i) {
    const Rect& r = closed_dashed_[i].r;
    if (model.across) {
      cairo_move_to(cr_.get(), r.x, r.y + r.height / 2);
      cairo_line_to(cr_.get(), r.x + r.width, r.y + r.height / 2);
    } else {
      cairo_move_to(cr_.get(), r.x + r.width / 2, r.y);
      cairo_line_to(cr_.get(), r.x + r.width / 2, r.y + r.height);
    }
  }
  cairo_stroke(cr_.get());
  cairo_restore(cr_.get());
}

void PdfPages::end_page() {
  if (open_across_) close_rule(*open_across_);
  open_across_.reset();
  for (const auto& [key, rule] : open_downs_) close_rule(rule);
  open_downs_.clear();
  draw_closed_rules();
  cairo_show_page(cr_.get());
}

}  // namespace tova::pdf
