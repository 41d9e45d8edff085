// The CJK font a report's text is drawn in, found through fontconfig: a
// monospaced face that covers GB2312, in a regular and a bold weight.
#pragma once

#include <cairo.h>

#include <string>

namespace tova::pdf {

// The family looked for first, from Debian's fonts-noto-cjk, and the one
// taken when it is missing, from fonts-wqy-zenhei.
inline constexpr char kPreferredFamily[] = "Noto Sans Mono CJK SC";
inline constexpr char kFallbackFamily[] = "WenQuanYi Zen Hei Mono";

class CjkFont {
 public:
  CjkFont() = default;
  CjkFont(const CjkFont&) = delete;
  CjkFont& operator=(const CjkFont&) = delete;
  ~CjkFont();

  // Finds `family`, or when it is empty the preferred family and then the
  // fallback.  False, with the reason in `error`, when fontconfig has none
  // of them: fontconfig would otherwise hand over any font at all.
  bool find(const std::string& family, std::string& error);

  const std::string& family() const { return family_; }
  cairo_font_face_t* regular() const { return regular_; }
  cairo_font_face_t* bold() const { return bold_; }

 private:
  std::string family_;
  cairo_font_face_t* regular_ = nullptr;
  cairo_font_face_t* bold_ = nullptr;
};

}  // namespace tova::pdf
