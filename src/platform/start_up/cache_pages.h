#pragma once

#include <fontconfig/fontconfig.h>

namespace font_faces {

// fontconfig maps each folder's cache from its file and keeps it mapped while it
// offers a face from it. Choosing among every face read whole caches, and one
// folder's cache can hold thousands of faces besides the few kept: the pages
// read stay counted in the program's memory. Those of the mappings that hold
// the faces kept go back to the file, and the ones read again come back alone.
// Only read-only mappings of cache files are let go, which read the same bytes
// again; a cache that fontconfig read into memory of its own is left alone.
void ReleaseCachePages(FcConfig* config);

}  // namespace font_faces
