// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace bench {

// CPU time in ms: other work on a shared machine stretches wall times but
// not these. Kernel time for page faults is included.
double processCpuMs();
double threadCpuMs();

// A field of /proc/self/status in kB ("VmHWM", the peak so far, or "VmRSS"),
// -1 when it cannot be read.
long statusKb(const char *field);

// Sets the peak back to what the process holds now, so that the next VmHWM
// is the peak of what follows alone.
bool resetPeak();

} // namespace bench
