// SPDX-License-Identifier: MIT
// Threads that read long text aside from the window's. Nothing waits for
// them: closing the window abandons a read under way rather than hang until
// it ends, so their pools are never deleted (a pool's destructor waits).
#pragma once

class QThreadPool;

// The Preview's reads, on a thread of their own so that one never waits
// behind a conversion.
QThreadPool* previewReadPool();

// The output box read back for a conversion.
QThreadPool* readBackPool();
