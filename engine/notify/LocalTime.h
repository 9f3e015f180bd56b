#pragma once
// Local wall-clock arithmetic over the C library's time zone (TZ), for
// reminders that must keep their time of day across a daylight-saving change.
#include <cstdint>

namespace engine {

// The first moment after `nowEpoch` (strictly later) whose local time is
// hour:minute:00 — today's if still ahead, else tomorrow's.
std::int64_t NextLocalTimeOfDay(std::int64_t nowEpoch, int hour, int minute);
// The same local time of day `days` calendar days after `epoch`: 24 hours a
// day, 23 or 25 across a daylight-saving change.
std::int64_t AddLocalDays(std::int64_t epoch, int days);

}  // namespace engine
