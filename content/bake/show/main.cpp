// The two shipped scenes, with their models and the textures that belong to those.

#include "content/bake/show/stage.h"

int main(int argc, char** argv)
{
    const TBakeOutput output(argc, argv);
    TStage stage;
    stage.BeginFolder("Sky and sea");
    stage.AddSky("evening");
    stage.Add("Ocean", "Sea")->SetFile("Cubemap", "Data/Textures/", "evening_cube.dds");
    stage.BeginFolder("Cameras");
    stage.AddCamera(TFlight{"Drift", 50, 20, {60, 14, 20}, {{-40, 6, -60}, {-50, 8, -10}, {-40, 6, 40}}});
    stage.AddCamera(TStill{"Sunset", 50, 10, {100, 14, 30}, {0, 6, 0}});
    stage.Write(output, "Lighthouse");
}
