// Writes the game's generated pictures and sounds under one folder:
//   curbside_assetgen OUTPUT_DIR
#include <cstdio>

#include "GroundTextures.h"
#include "MenuMusic.h"
#include "Output.h"
#include "ScreenPictures.h"
#include "SoundEffects.h"
#include "UiPictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    cs::Output out(argv[1]);
    cs::WriteUiPictures(out);
    cs::WriteScreenPictures(out);
    cs::WriteGroundTextures(out);
    cs::WriteSoundEffects(out);
    cs::WriteMenuMusic(out);
    if (!out.ok()) {
        std::fprintf(stderr, "ASSETGEN: %s\n", out.error().c_str());
        return 1;
    }
    std::printf("ASSETGEN: wrote %d files, %lld KiB, to %s\n", out.files(), out.bytes() / 1024,
                argv[1]);
    return 0;
}
