#include "dbf/binary_fields.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "dbf/byte_order.h"

namespace tova {
namespace {

constexpr size_t kIntegerWidth = 11;   // -2147483648
constexpr size_t kCurrencyWidth = 21;  // -922337203685477.5808
constexpr size_t kDoubleWidth = 20;
constexpr size_t kDateTimeWidth = 17;  // YY.MM.DD hh:mm:ss
constexpr size_t kIntegerSize = kBinaryIntegerSize;
constexpr size_t kEightBytes = kBinaryEightBytes;

std::string integer_text(std::span<const char> stored) {
  return std::to_string(static_cast<int32_t>(little_endian_32(stored, 0)));
}

// Ten-thousandths of the currency unit, written with exactly 4 places.
std::string currency_text(std::span<const char> stored) {
  const uint64_t bits = little_endian_64(stored, 0);
  const bool negative = static_cast<int64_t>(bits) < 0;
  // Unsigned, so that the most negative value has a magnitude too.
  const uint64_t magnitude = negative ? 0 - bits : bits;
  char places[8];
  std::snprintf(places, sizeof places, "%04u",
                static_cast<unsigned>(magnitude % 10000));
  return (negative ? "-" : "") + std::to_string(magnitude / 10000) + "." +
         places;
}

std::string text_of(char* begin, std::to_chars_result result) {
  if (result.ec != std::errc()) return {};
  return std::string(begin, static_cast<size_t>(result.ptr - begin));
}

// With the field's decimals when they fit the width; else the shortest text
// that reads back as the same double; else the most significant digits that
// fit.
std::string double_text(std::span<const char> stored, uint8_t decimals) {
  const double value = std::bit_cast<double>(little_endian_64(stored, 0));
  // Room for any double in fixed form with up to 255 decimals.
  char buffer[640];
  char* const end = buffer + sizeof buffer;
  if (decimals > 0) {
    const std::string fixed = text_of(
        buffer,
        std::to_chars(buffer, end, value, std::chars_format::fixed, decimals));
    if (!fixed.empty() && fixed.size() <= kDoubleWidth) return fixed;
  }
  std::string text = text_of(buffer, std::to_chars(buffer, end, value));
  for (int precision = 17; text.size() > kDoubleWidth && precision > 0;
       --precision) {
    text =
        text_of(buffer, std::to_chars(buffer, end, value,
                                      std::chars_format::general, precision));
  }
  return text;
}

struct CivilDate {
  int64_t year;
  unsigned month;
  unsigned day;
};

// The proleptic Gregorian date of a Julian day number.
CivilDate date_of_julian_day(int64_t julian_day) {
  // Days from 0000-03-01, so that the leap day ends each 4-year cycle.
  const int64_t z = julian_day - 2440588 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t day_of_era = z - era * 146097;
  const int64_t year_of_era = (day_of_era - day_of_era / 1460 +
                               day_of_era / 36524 - day_of_era / 146096) /
                              365;
  const int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t shifted_month = (5 * day_of_year + 2) / 153;
  const auto day =
      static_cast<unsigned>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  const auto month = static_cast<unsigned>(
      shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  return {year_of_era + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

bool all_bytes_are(std::span<const char> stored, char c) {
  return std::all_of(stored.begin(), stored.end(),
                     [c](char b) { return b == c; });
}

// A Julian day number and the milliseconds of the day, rounded to the
// nearest second (half a second up): writers store a whole second as often
// as not 1 ms short of it, 16:09:59.999 for 16:10:00.  A time of day that
// reaches midnight carries into the days.
std::string date_time_text(std::span<const char> stored) {
  if (all_bytes_are(stored, '\0') || all_bytes_are(stored, ' ')) return {};
  const uint64_t day = little_endian_32(stored, 0);
  const uint64_t milliseconds = little_endian_32(stored, 4);
  const uint64_t seconds = day * 86400 + (milliseconds + 500) / 1000;
  const CivilDate date =
      date_of_julian_day(static_cast<int64_t>(seconds / 86400));
  const auto second_of_day = static_cast<unsigned>(seconds % 86400);
  const auto year_digits = static_cast<unsigned>((date.year % 100 + 100) % 100);
  char text[32];
  std::snprintf(text, sizeof text, "%02u.%02u.%02u %02u:%02u:%02u", year_digits,
                date.month, date.day, second_of_day / 3600,
                second_of_day / 60 % 60, second_of_day % 60);
  return text;
}

std::string shown_text(BinaryKind kind, uint8_t decimals,
                       std::span<const char> stored) {
  const size_t size = kind == BinaryKind::kInteger ? kIntegerSize : kEightBytes;
  if (stored.size() < size) return {};
  switch (kind) {
    case BinaryKind::kInteger:
      return integer_text(stored);
    case BinaryKind::kCurrency:
      return currency_text(stored);
    case BinaryKind::kDouble:
      return double_text(stored, decimals);
    case BinaryKind::kDateTime:
      return date_time_text(stored);
    case BinaryKind::kNone:
    case BinaryKind::kBlank:
      break;
  }
  return {};
}

}  // namespace

size_t shown_width(BinaryKind kind, uint8_t length) {
  switch (kind) {
    case BinaryKind::kInteger:
      return kIntegerWidth;
    case BinaryKind::kCurrency:
      return kCurrencyWidth;
    case BinaryKind::kDouble:
      return kDoubleWidth;
    case BinaryKind::kDateTime:
      return kDateTimeWidth;
    case BinaryKind::kNone:
    case BinaryKind::kBlank:
      break;
  }
  return length;
}

void show_binary(BinaryKind kind, uint8_t decimals,
                 std::span<const char> stored, std::span<char> shown) {
  const std::string text = shown_text(kind, decimals, stored);
  std::fill(shown.begin(), shown.end(), ' ');
  // Every text fits its width; the check only keeps the copy in bounds.
  const size_t n = std::min(text.size(), shown.size());
  std::copy_n(text.begin(), n, shown.end() - static_cast<ptrdiff_t>(n));
}

}  // namespace tova
