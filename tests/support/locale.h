// Locales for tests of the UTF-8 console: whether one is installed, and the
// process's character-type locale switched for one scope.
#pragma once

#include <string>

namespace tova::testing {

// True when a locale of this name is installed.
bool locale_available(const char* name);

// Sets LC_CTYPE for the life of the object; `ok()` is false, and nothing
// changed, when the locale is not installed.
class ScopedCtypeLocale {
 public:
  explicit ScopedCtypeLocale(const char* name);
  ~ScopedCtypeLocale();
  ScopedCtypeLocale(const ScopedCtypeLocale&) = delete;
  ScopedCtypeLocale& operator=(const ScopedCtypeLocale&) = delete;

  bool ok() const { return ok_; }

 private:
  std::string previous_;
  bool ok_;
};

}  // namespace tova::testing
