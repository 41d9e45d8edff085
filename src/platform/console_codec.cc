#include "platform/console_codec.h"

#include <memory>

namespace tova {

std::unique_ptr<ConsoleCodec> make_locale_codec() {
  return std::make_unique<PassThroughCodec>();
}

}  // namespace tova
