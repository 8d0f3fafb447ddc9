#pragma once
// The browser build draws through WebGL 2, which is OpenGL ES 3.0: its
// headers come from emscripten and there is no loader to ask, so the two
// questions the renderer puts to libepoxy are answered here.
#include <GLES3/gl3.h>

// EXT_texture_filter_anisotropic, which WebGL offers as an extension.
#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif

#include <cstring>

inline bool epoxy_is_desktop_gl() {
    return false;
}

inline bool epoxy_has_gl_extension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
        if (ext && std::strcmp(ext, name) == 0) return true;
    }
    return false;
}
