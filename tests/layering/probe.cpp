// Compiled on purpose against a library that must not see PROBE_HEADER: the build of this
// file has to fail, because the header lies in a layer above that library.
#include PROBE_HEADER
