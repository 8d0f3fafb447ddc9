/*
 * Builds the GLSL sources for the lit, depth and screen programs and turns them into linked GL
 * programs. The bodies are kept without a version line or feature switches; Compile puts a header
 * in front of them, so one text serves desktop GL, GLES and the cheaper software path. Link joins
 * a vertex and a fragment stage and reports failure as id 0, which Compile checks before it looks
 * up any uniform. Drawing code then uses the ids and locations stored in the structs, which stay
 * usable until Release.
 */
#include "platform/gl/GlShaders.h"

#include <string>

#include "platform/core/Log.h"

namespace cs {
namespace {

// GLES has no default precision for floats or shadow samplers in a fragment shader, so leaving
// these out would stop the lit program compiling there. Desktop GL accepts the qualifiers and
// ignores them.
constexpr const char* kPrecision = R"(
precision highp float;
precision highp int;
precision highp sampler2DShadow;
)";

// Linear to display colour, shared by the lit and screen programs.
constexpr const char* kToDisplay = R"(
vec3 toDisplay(vec3 c) {
#ifdef CHEAP_GAMMA
    // Three square roots fitted to the display curve (within 2/255 of it
    // above dark greys): a software rasteriser pays far more for a power.
    vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);
    return clamp(0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * c, 0.0, 1.0);
#else
    return pow(c, vec3(1.0 / 2.2));
#endif
}
)";

// A matrix attribute takes one location per column: aModel fills 4 to 7 and aNormalMat 8 to 10, so
// a new attribute has to start at 11. The normal is passed on unnormalised because interpolation
// changes its length anyway; the fragment stage normalises it. Tiling is applied before the
// offset: u 0.5 with tiling 2 and offset 0.25 gives 1.25.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;      // per instance, read when uInstanced is 1
layout(location = 8) in mat3 aNormalMat;  // per instance
uniform int uInstanced;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform mat4 uLightViewProj;
uniform vec4 uUvTransform;  // tiling in xy, offset in zw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadowPos;
void main() {
    // Vertex colours are flat per part, so linearising them here matches doing it per pixel.
    vColor = vec4(pow(aColor.rgb, vec3(2.2)), aColor.a);
    vec4 world = (uInstanced == 1 ? aModel : uModel) * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = (uInstanced == 1 ? aNormalMat : uNormalMat) * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vShadowPos = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Points outside the shadow map count as lit. The depth bias runs from 0.0004 facing the light to
// nearly 0.0016 at a grazing angle; at ndl 0.5 it is 0.0010. Shadow scales only the directional
// light, never the ambient, and at strength 0.6 a fully shadowed point keeps 0.4 of that light.
// Fog factor 1 means no fog: with start 20 and end 100, a distance of 60 gives 40 / 80 = 0.5. The
// 0.001 floor avoids dividing by zero when start equals end. Unlit surfaces skip fog as well as
// lighting.
constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadowPos;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;        // linear rgb, alpha
uniform int uUnlit;
uniform vec3 uLightDir;     // towards the light
uniform vec3 uLightColor;   // linear, times intensity
uniform vec3 uAmbient;      // linear
uniform int uShadows;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec3 uFog;          // start, end, on (0/1)
uniform vec3 uFogColor;     // linear
uniform vec3 uCamPos;
out vec4 fragColor;

float shadowFactor(float ndl) {
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0004 + 0.0012 * (1.0 - ndl);  // light-depth units, more on slanted faces
#ifdef SHADOW_ONE_TAP
    // One compare, filtered over 2x2 texels by the sampler: a software
    // rasteriser pays for every tap on most of the screen.
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
#else
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z - bias));
    return lit / 9.0;
#endif
}

void main() {
    vec4 tex = texture(uTex, vUv);
    vec4 base = vColor * uColor * tex;
    vec3 rgb = base.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        float ndl = max(dot(n, uLightDir), 0.0);
        float shadow = uShadows == 1 && ndl > 0.0 ? shadowFactor(ndl) : 1.0;
        shadow = mix(1.0, shadow, uShadowStrength);
        rgb = base.rgb * (uAmbient + uLightColor * ndl * shadow);
        if (uFog.z > 0.5) {
            float d = distance(vWorld, uCamPos);
            float f = clamp((uFog.y - d) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
            rgb = mix(uFogColor, rgb, f);
        }
    }
    fragColor = vec4(toDisplay(rgb), base.a);
}
)";

// Depth only: no lighting, no texture.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 aModel;  // per instance, read when uInstanced is 1
uniform int uInstanced;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (uInstanced == 1 ? aModel : uModel) * vec4(aPos, 1.0); }
)";

// Depth is written by the fixed pipeline from gl_Position, so nothing is computed here, but GLES
// 3.0 will not link a program without a fragment stage.
constexpr const char* kDepthFragment = R"(
void main() {}
)";

// Maps positions in uScreen's units to clip space with the origin at the bottom left and y
// pointing up: on a width of 1280, x 0 becomes -1 and x 960 becomes 0.5. uScreen must not be zero
// in either direction.
constexpr const char* kScreenVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The vertex colour is multiplied in after toDisplay and is never linearised, unlike in the lit
// program, so a white texture shows exactly the vertex colour.
constexpr const char* kScreenFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    // Screen layers blend in display (sRGB) space, as their colours were chosen.
    vec4 t = texture(uTex, vUv);
    fragColor = vec4(toDisplay(t.rgb), t.a) * vColor;
}
)";

// Returns 0 on failure, after logging, and leaves no shader object behind. Both stages of a
// program pass the same name, so the log line alone does not say which stage failed. Compiler
// messages longer than the buffer are cut off.
GLuint CompileStage(GLenum stage, const std::string& source, const char* name) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("GL: shader '") + name + "' does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const std::string& header, const std::string& vs, const std::string& fs,
            const char* name) {
    // Both stages are compiled before either result is tested, so one run reports the errors of
    // both.
    GLuint v = CompileStage(GL_VERTEX_SHADER, header + vs, name);
    GLuint f = CompileStage(GL_FRAGMENT_SHADER, header + fs, name);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // An attached shader is only marked for deletion here and goes away with its program, so this
    // covers the failed link below too.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(std::string("GL: program '") + name + "' does not link: " + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace

// On false, programs that did link keep their ids until Release. The ids are overwritten without
// being deleted, so call Release before compiling again.
bool GlShaders::Compile(bool gles, bool softwareRenderer) {
    std::string header = gles ? "#version 300 es\n" : "#version 330 core\n";
    header += kPrecision;
    const std::string cheap = softwareRenderer ? "#define CHEAP_GAMMA\n" : "";
    const std::string litHeader =
        header + cheap + (softwareRenderer ? "#define SHADOW_ONE_TAP\n" : "");
    // kToDisplay goes in front of the body because GLSL needs a function declared before its use,
    // and behind the header because the version line must come first and CHEAP_GAMMA must already
    // be defined.
    lit.id = Link(litHeader, kLitVertex, std::string(kToDisplay) + kLitFragment, "lit");
    depth.id = Link(header, kDepthVertex, kDepthFragment, "depth");
    screen.id =
        Link(header + cheap, kScreenVertex, std::string(kToDisplay) + kScreenFragment, "screen");
    if (!lit.id || !depth.id || !screen.id) return false;

    // A uniform that is misspelt or optimised away yields -1, which glUniform calls silently
    // ignore, so a wrong name here shows up only in the picture.
    auto at = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    lit.model = at(lit.id, "uModel");
    lit.instanced = at(lit.id, "uInstanced");
    lit.viewProj = at(lit.id, "uViewProj");
    lit.normalMat = at(lit.id, "uNormalMat");
    lit.lightViewProj = at(lit.id, "uLightViewProj");
    lit.uvTransform = at(lit.id, "uUvTransform");
    lit.color = at(lit.id, "uColor");
    lit.unlit = at(lit.id, "uUnlit");
    lit.lightDir = at(lit.id, "uLightDir");
    lit.lightColor = at(lit.id, "uLightColor");
    lit.ambient = at(lit.id, "uAmbient");
    lit.shadows = at(lit.id, "uShadows");
    lit.shadowStrength = at(lit.id, "uShadowStrength");
    lit.shadowTexel = at(lit.id, "uShadowTexel");
    lit.fog = at(lit.id, "uFog");
    lit.fogColor = at(lit.id, "uFogColor");
    lit.camPos = at(lit.id, "uCamPos");
    lit.tex = at(lit.id, "uTex");
    lit.shadowMap = at(lit.id, "uShadowMap");
    depth.model = at(depth.id, "uModel");
    depth.instanced = at(depth.id, "uInstanced");
    depth.lightViewProj = at(depth.id, "uLightViewProj");
    screen.screen = at(screen.id, "uScreen");
    screen.tex = at(screen.id, "uTex");

    // Sampler units are stored in the program, so setting them once is enough, but glUniform acts
    // on the program in use. The picture and the shadow map need different units: both samplers
    // start at 0, and GL rejects a draw in which two sampler types share a unit.
    glUseProgram(lit.id);
    glUniform1i(lit.tex, 0);
    glUniform1i(lit.shadowMap, 1);
    glUseProgram(screen.id);
    glUniform1i(screen.tex, 0);
    glUseProgram(0);
    return true;
}

// Zeroing each id makes a second call harmless. Uniform locations are left as they were and mean
// nothing until the next Compile.
void GlShaders::Release() {
    for (GLuint* p : {&lit.id, &depth.id, &screen.id}) {
        if (*p) glDeleteProgram(*p);
        *p = 0;
    }
}

}  // namespace cs
