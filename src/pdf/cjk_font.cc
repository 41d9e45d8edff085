/*
 * Looks up the regular and bold faces of a CJK font through Pango's cairo font map and keeps one
 * cairo reference for each. find tries the family asked for, or the two built-in ones in turn, and
 * load_face turns down a substitute from another family. Pango's objects are released before find
 * returns; the faces stay until the destructor drops them.
 */
#include "pdf/cjk_font.h"

#include <pango/pangocairo.h>
#include <strings.h>

namespace tova::pdf {
namespace {

// The face of `family` in `weight` that fontconfig gives, or nullptr when
// the face it gives belongs to another family.
cairo_font_face_t* load_face(PangoFontMap* map, PangoContext* context,
                             const char* family, PangoWeight weight) {
  PangoFontDescription* wanted = pango_font_description_new();
  pango_font_description_set_family(wanted, family);
  pango_font_description_set_weight(wanted, weight);
  // A font is loaded at some size, but the cairo face taken from it carries none, so this value
  // does not affect the drawing.
  pango_font_description_set_absolute_size(wanted, 10 * PANGO_SCALE);
  PangoFont* font = pango_font_map_load_font(map, context, wanted);
  pango_font_description_free(wanted);
  if (font == nullptr) return nullptr;

  cairo_font_face_t* face = nullptr;
  PangoFontDescription* got = pango_font_describe(font);
  const char* got_family = pango_font_description_get_family(got);
  if (got_family != nullptr && strcasecmp(got_family, family) == 0) {
    cairo_scaled_font_t* scaled =
        pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    if (scaled != nullptr) {
      // Cairo only lends the face here; without a reference of its own it could go away with the
      // font released below.
      face = cairo_font_face_reference(cairo_scaled_font_get_font_face(scaled));
    }
  }
  pango_font_description_free(got);
  g_object_unref(font);
  return face;
}

}  // namespace

CjkFont::~CjkFont() {
  if (regular_ != nullptr) cairo_font_face_destroy(regular_);
  if (bold_ != nullptr) cairo_font_face_destroy(bold_);
}

bool CjkFont::find(const std::string& family, std::string& error) {
  PangoFontMap* map = pango_cairo_font_map_new();
  PangoContext* context = pango_font_map_create_context(map);
  const char* const tried[] = {kPreferredFamily, kFallbackFamily};
  const char* found = nullptr;
  for (const char* name : tried) {
    // A family asked for replaces both built-in names, and the break at the end of the body then
    // stops after one try.
    if (!family.empty()) name = family.c_str();
    regular_ = load_face(map, context, name, PANGO_WEIGHT_NORMAL);
    if (regular_ != nullptr) {
      found = name;
      bold_ = load_face(map, context, name, PANGO_WEIGHT_BOLD);
      // The regular face stands in for a missing bold one. The second reference lets the
      // destructor release both members, and PdfPages sees the equal pointers and fakes the bold.
      if (bold_ == nullptr) bold_ = cairo_font_face_reference(regular_);
      break;
    }
    if (!family.empty()) break;
  }
  g_object_unref(context);
  g_object_unref(map);
  // Text is made only now: nothing that may throw while pango's objects
  // are held.
  if (found != nullptr) {
    family_ = found;
    return true;
  }
  error = family.empty()
              ? std::string("no CJK font: neither ") + kPreferredFamily +
                    " (Debian: fonts-noto-cjk) nor " + kFallbackFamily +
                    " (Debian: fonts-wqy-zenhei) is installed"
              : "no font of the family " + family + " is installed";
  return false;
}

}  // namespace tova::pdf
