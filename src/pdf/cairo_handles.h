// Owners of cairo's objects, so that every one made is destroyed on every
// way out, an exception that unwinds past it included.
#pragma once

#include <cairo.h>

#include <memory>

namespace tova::pdf {

struct CairoDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_surface_t* surface) const {
    cairo_surface_destroy(surface);
  }
  void operator()(cairo_scaled_font_t* font) const {
    cairo_scaled_font_destroy(font);
  }
};

using Cairo = std::unique_ptr<cairo_t, CairoDeleter>;
using Surface = std::unique_ptr<cairo_surface_t, CairoDeleter>;
using ScaledFont = std::unique_ptr<cairo_scaled_font_t, CairoDeleter>;

}  // namespace tova::pdf
