#include "engine/notify/LocalTime.h"

#include <ctime>

namespace engine {

namespace {

std::tm LocalOf(std::int64_t epoch) {
  const std::time_t t = static_cast<std::time_t>(epoch);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

// mktime normalises out-of-range fields (day 32, hour 25) and, told the
// daylight-saving state is unknown, picks the one in force at that moment.
std::int64_t EpochOf(std::tm local) {
  local.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&local));
}

}  // namespace

std::int64_t NextLocalTimeOfDay(std::int64_t nowEpoch, int hour, int minute) {
  std::tm at = LocalOf(nowEpoch);
  at.tm_hour = hour;
  at.tm_min = minute;
  at.tm_sec = 0;
  const std::int64_t today = EpochOf(at);
  if (today > nowEpoch) return today;
  at.tm_mday += 1;
  return EpochOf(at);
}

std::int64_t AddLocalDays(std::int64_t epoch, int days) {
  std::tm at = LocalOf(epoch);
  at.tm_mday += days;
  return EpochOf(at);
}

}  // namespace engine
