// The two shipped scenes, with their models and the textures that belong to those.

#include "content/bake/show/land.h"
#include "content/bake/show/scenes.h"

int main(int argc, char** argv)
{
    const TBakeOutput output(argc, argv);
    WriteSoils(output);
    WriteLighthouse(output);
    WriteLagoon(output);
}
