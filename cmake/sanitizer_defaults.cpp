// Linked into every program and library of the sanitizer build.
//
// GCC 12's sanitizer runtime guesses, on each __tls_get_addr, whether a block
// of dynamic thread-local storage starts with the header glibc 2.19 put there;
// it takes a block whose address ends in that header's size for one, and reads
// the two words before it as the block's place and length. Later glibcs have no
// such header, so now and then a block lands there by chance and the leak check
// at the exit scans a range such as 0x930-0x800001a32 and dies ("Tracer caught
// signal 11"). Every library Qt loads after the start (the window module, the
// platform plugin) takes its thread-local storage that way. Not following
// __tls_get_addr leaves those blocks to be found as the heap blocks they are,
// through the thread's own storage, and the check sound. Options given in
// ASAN_OPTIONS still come after these and win.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
