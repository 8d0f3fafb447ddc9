#pragma once
// The backend's three programs (lit surfaces, shadow depth, 2D screen
// layers). The first two take the model matrix from a uniform or, for merged
// batches, per instance from vertex attributes 4-10. Written once for both GL 3.3 core and
// GLES 3.0: only the
// "#version" line differs, chosen when they are compiled.
#include <epoxy/gl.h>

namespace cs {

struct LitProgram {
    GLuint id = 0;
    GLint model, instanced, viewProj, normalMat, lightViewProj, uvTransform, color, unlit, lightDir,
        lightColor, ambient, shadows, shadowStrength, shadowTexel, fog, fogColor, camPos, tex,
        shadowMap;
};

struct DepthProgram {
    GLuint id = 0;
    GLint model, instanced, lightViewProj;
};

struct ScreenProgram {
    GLuint id = 0;
    GLint screen, tex;
};

struct GlShaders {
    LitProgram lit;
    DepthProgram depth;
    ScreenProgram screen;
    // False after one error line naming the program and the compiler's log.
    bool Compile(bool gles, bool softwareRenderer);
    void Release();
};

}  // namespace cs
