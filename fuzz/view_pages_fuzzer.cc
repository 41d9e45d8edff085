// tova-view's page builder on arbitrary bytes, cut anywhere into three
// pieces: it shows the same however the bytes come, and nothing it shows,
// as GB2312 or converted to UTF-8, is a control that a terminal acts on.
//
// Input: the first two bytes say where the rest is cut.

#include <locale.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_screen.h"
#include "platform/console_codec.h"
#include "text/gb_chars.h"
#include "view/report_view.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

class Screen : public tova::ScreenSink {
 public:
  void show(std::string_view gb_text) override { text.append(gb_text); }
  std::string text;
};

std::string viewed(std::string_view bytes, size_t first, size_t second) {
  Screen screen;
  tova::ReportView view(screen);
  view.feed(bytes.substr(0, first));
  view.feed(bytes.substr(first, second - first));
  view.feed(bytes.substr(second));
  view.finish();
  return screen.text;
}

// No character of the GB2312 text stands for a control but the line end
// and the tab.
void check_gb_text(std::string_view text) {
  while (!text.empty()) {
    const tova::GbChar c = tova::gb_char_at(text);
    const std::string_view character = text.substr(0, c.length);
    check(character == "\n" || character == "\t" ||
          !tova::is_control_char(character));
    text.remove_prefix(c.length);
  }
}

// Nor of the UTF-8 text: no C0 control but those, no DEL, no C1 control.
void check_utf8_text(std::string_view text) {
  check(tova::fuzz::is_inert_screen_text(text, /*carriage_return=*/false));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setlocale(LC_CTYPE, "C.UTF-8");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 2,
                               size - 2);
  const size_t first = data[0] % (bytes.size() + 1);
  const size_t second = first + data[1] % (bytes.size() - first + 1);

  const std::string whole = tova::report_screen_text(bytes);
  check(viewed(bytes, first, second) == whole);
  check(!whole.empty() && whole.back() == '\n');
  check_gb_text(whole);

  std::unique_ptr<tova::ConsoleCodec> codec = tova::make_utf8_codec();
  if (codec != nullptr) {
    check_utf8_text(codec->to_screen(whole) + codec->finish_screen());
  }
  return 0;
}
