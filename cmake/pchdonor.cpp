// The one source of the libraries that compile the shared precompiled
// headers (cmake/precompiledheaders.cmake); it defines nothing.
