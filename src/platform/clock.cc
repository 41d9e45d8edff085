/*
 * Splits the system time into a date by the local time zone.
 */
#include "platform/clock.h"

#include <time.h>

namespace tova {

CalendarDate SystemClock::today() {
  const time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace tova
