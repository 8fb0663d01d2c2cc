#pragma once
// The process's time zone, named once at start.
namespace platform::sys {

// When TZ is unset, sets it to the system's zone (the name /etc/localtime points to, or
// that file itself, or UTC when there is none). Without TZ the C library looks at
// /etc/localtime again for every local date-time, which makes reading many date-times
// slow. Call first thing in main(), before any thread starts.
void nameProcessTimeZone();

} // namespace platform::sys
