// The UTF-8 console codec and the report view on arbitrary bytes: a text cut
// anywhere between two writes shows as the uncut text does, and neither the
// converted text nor a report view holds a control that a terminal would
// act on (a C1 control in UTF-8 included).

#include <locale.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_screen.h"
#include "platform/console_codec.h"
#include "view/report_view.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// UTF-8 text without C0 controls but the line ends and the tab, and
// without C1 controls.
void check_screen_text(std::string_view text) {
  check(tova::fuzz::is_inert_screen_text(text, /*carriage_return=*/true));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setlocale(LC_CTYPE, "C.UTF-8");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t cut = data[0] % size;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1,
                               size - 1);
  std::unique_ptr<tova::ConsoleCodec> whole = tova::make_utf8_codec();
  std::unique_ptr<tova::ConsoleCodec> split = tova::make_utf8_codec();
  if (whole == nullptr || split == nullptr) return 0;

  const std::string at_once = whole->to_screen(bytes) + whole->finish_screen();
  std::string in_two = split->to_screen(bytes.substr(0, cut));
  in_two += split->to_screen(bytes.substr(std::min(cut, bytes.size())));
  in_two += split->finish_screen();
  check(at_once == in_two);
  check_screen_text(at_once);

  whole->from_keyboard(bytes);

  const std::string view = tova::report_screen_text(bytes);
  for (char c : view) check(!tova::fuzz::acts_on_terminal(c, false));
  const std::string shown = whole->to_screen(view);
  check(tova::fuzz::is_inert_screen_text(shown, /*carriage_return=*/false));
  return 0;
}
