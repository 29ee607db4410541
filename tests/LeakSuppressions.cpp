// Leaks inside the system's libraries that the tests load through SDL, the X server connection
// and the OpenGL driver: allocated once, never freed by them, and not ours. LeakSanitizer reads
// this list when the tests are built with the sanitizers; otherwise nothing calls it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libGLdispatch.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libfontconfig.so\n"
           "leak:libSDL2-2.0.so\n";
}
