// Writes the game's generated pictures and sounds under one folder, and
// with a second folder the desktop icons there:
//   curbside_assetgen OUTPUT_DIR [ICON_DIR]
#include <cstdio>

#include "AppIcons.h"
#include "GroundTextures.h"
#include "MenuMusic.h"
#include "Output.h"
#include "ScreenPictures.h"
#include "SensorSounds.h"
#include "SoundEffects.h"
#include "UiPictures.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [ICON_DIR]\n", argv[0]);
        return 2;
    }
    cs::Output out(argv[1]);
    cs::WriteUiPictures(out);
    cs::WriteScreenPictures(out);
    cs::WriteGroundTextures(out);
    cs::WriteSoundEffects(out);
    cs::WriteMenuMusic(out);
    cs::WriteSensorSounds(out);
    cs::Output icons(argc == 3 ? argv[2] : "");
    if (argc == 3) cs::WriteAppIcons(icons);
    if (!icons.ok()) {
        std::fprintf(stderr, "ASSETGEN: %s\n", icons.error().c_str());
        return 1;
    }
    if (!out.ok()) {
        std::fprintf(stderr, "ASSETGEN: %s\n", out.error().c_str());
        return 1;
    }
    std::printf("ASSETGEN: wrote %d files, %lld KiB, to %s\n", out.files(), out.bytes() / 1024,
                argv[1]);
    return 0;
}
