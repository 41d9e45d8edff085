/*
 * Checks for a locale without changing the process's own, and switches LC_CTYPE for one scope.
 */
#include "support/locale.h"

#include <locale.h>

namespace tova::testing {

bool locale_available(const char* name) {
  locale_t locale = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return false;
  freelocale(locale);
  return true;
}

// previous_ is declared first and copies the old name before the second setlocale call, which may
// overwrite the string returned by the first.
ScopedCtypeLocale::ScopedCtypeLocale(const char* name)
    : previous_(setlocale(LC_CTYPE, nullptr)),
      ok_(setlocale(LC_CTYPE, name) != nullptr) {}

ScopedCtypeLocale::~ScopedCtypeLocale() {
  if (ok_) setlocale(LC_CTYPE, previous_.c_str());
}

}  // namespace tova::testing
