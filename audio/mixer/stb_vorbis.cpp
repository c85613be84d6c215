// stb_vorbis itself, compiled once.
#include <stb_vorbis.h>
