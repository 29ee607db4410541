// The programs that open windows and OpenGL contexts: the driver allocates memory that it never
// frees and then unloads itself, so LeakSanitizer cannot even tell whose it was. Leak checking is
// off for these programs only; the sanitizers' other checks stay on, and every other test program
// keeps its leak check.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
