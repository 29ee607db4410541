#pragma once

namespace Engine {

// Hands what was just written to the data folder over to the platform's lasting storage. The
// desktop's file system keeps it already (nothing to do); in the browser the data folder is a
// copy in memory of the page's IndexedDB, written back in the background (Web/DataFolder.js).
// Called after each save: an atomic file write, a settings transaction.
void KeepDataFolderWrites();

}  // namespace Engine
