#pragma once
// Host file times as the program keeps them: nanoseconds since 1970-01-01 UTC.
#include <QtGlobal>
#include <time.h>

namespace bw::platform {

inline qint64 nanoseconds(const struct timespec& ts) { return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec; }

}  // namespace bw::platform
