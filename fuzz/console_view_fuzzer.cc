// The UTF-8 console codec and the report view on arbitrary bytes: a text cut
// anywhere between two writes shows as the uncut text does, and a report
// view holds no byte that a terminal would act on.

#include <locale.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/console_codec.h"
#include "view/report_view.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

bool acts_on_terminal(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b < 0x20 && b != '\n' && b != '\t') || b == 0x7F;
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

  whole->from_keyboard(bytes);

  const std::string view = tova::report_screen_text(bytes);
  for (char c : view) check(!acts_on_terminal(c));
  for (char c : whole->to_screen(view)) check(!acts_on_terminal(c));
  return 0;
}
