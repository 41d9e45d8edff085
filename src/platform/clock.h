// The machine's local date, behind an interface so that tests can fix it.
#pragma once

namespace tova {

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual CalendarDate today() = 0;
};

class SystemClock : public Clock {
 public:
  CalendarDate today() override;
};

}  // namespace tova
