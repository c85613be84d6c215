// The look of the editors: the skin, the font, the colour picker's pictures and the cursor.
#include "content/bake/gui/bakers.h"

int main(int argc, char** argv)
{
    const TBakeOutput output(argc, argv);
    BakeSkin(output);
    BakeFont(output);
    BakePictures(output);
}
