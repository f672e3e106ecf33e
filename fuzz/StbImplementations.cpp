// The stb decoders the game takes from Debian's libstb (images, Ogg Vorbis), compiled here a
// second time from the same headers so the fuzzer sees inside them and the sanitisers check
// their memory. Every fuzz program links this, and the dynamic linker binds the game's calls to
// the program's own definitions before the library's.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <stb_vorbis.h>
