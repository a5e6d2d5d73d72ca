#pragma once

#include <QtGlobal>

// The memory this process holds in RAM now (VmRSS), in KiB; -1 when it cannot be read.
qint64 residentKiB();
