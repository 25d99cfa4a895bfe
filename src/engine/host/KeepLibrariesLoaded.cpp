// Graphics drivers leave allocations behind when the GL context ends, and are unloaded with it. The leak checker
// then cannot tell whose they were and reports them as the program's own. In builds with the address sanitizer,
// libraries therefore stay loaded, and what the drivers and the libraries under them leave is not reported.
// The build links this file into every sanitized program through `tarrowick_keep_libraries_loaded`.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)

extern "C" {

int tarrowick_keep_libraries_loaded = 0;

int dlclose(void* /*library*/) {
    return 0;
}

const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libgallium\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n";
}
}

#endif
#endif
