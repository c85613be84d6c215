// The music and the sounds of the two scenes.

#include "content/bake/kit/output.h"
#include "content/bake/sound/music.h"
#include "content/bake/sound/nature.h"

int main(int argc, char** argv)
{
    const TBakeOutput output(argc, argv);
    const auto write = [&](const std::string& name, std::span<const Vec2> frames, int channels) {
        output.Write("Data/Sound/" + name + ".ogg", EncodeVorbis(frames, channels));
    };

    const TPiece evening = EveningMusic();
    write("opening", evening.Opening(), 2);
    write("evening", evening.Loop(), 2);
    write("surf", Surf(), 2);
    // One channel, because they are placed in space.
    write("gull_1", GullCall(1250, 4), 1);
    write("gull_2", GullCall(1080, 0), 1);
    write("gull_3", GullCall(1380, 2), 1);

    write("lagoon_music", NightMusic().Loop(), 2);
    write("lagoon_shore", NightShore(), 2);
}
