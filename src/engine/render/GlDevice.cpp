/*
 * Draws recorded lists of triangles with OpenGL ES 3, to the screen or into a bitmap. Both entry
 * points reset the errors and counters, bring the list's textures to the GPU, replay its batches
 * through `render`, and then drop GL objects whose textures have died. Making a texture may itself
 * render a nested list into a shared off-screen framebuffer, so it comes before the target is
 * bound. Textures are cached by address with a weak owner, and pages of a set of layers share one
 * array texture that grows. The GL context must be current from construction to destruction.
 */
#include "engine/render/GlDevice.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/storage/Resources.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

namespace tw {
namespace {

/// A liquid's top highlight runs this many outline widths deep.
constexpr float kHighlightOutlines = 4;

// Maps target pixels to clip space: x = 200 of 800 becomes -0.5. `a_sampling` packs two numbers:
// 13 is page 3 (13 >> 2) and sampling 1 (13 & 3), and `u_layerOf` turns the page into the layer
// that holds it now. Texture pixels become fractions of the picture's or the alpha texture's size.
// Pictures that were rendered here have their bottom row first, so their v is turned over; the
// alpha texture is left alone.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_fill;
layout(location = 4) in float a_additive;
layout(location = 5) in float a_sampling;
uniform vec2 u_target;
uniform vec2 u_textureSize;
uniform vec2 u_alphaSize;
uniform float u_flipped;
uniform float u_layerOf[16];
out vec2 v_uv;
out vec4 v_color;
out vec4 v_fill;
out float v_additive;
flat out int v_sampling;
flat out float v_layer;
void main() {
    gl_Position = vec4(a_position / u_target * 2.0 - 1.0, 0.0, 1.0);
    int sampling = int(a_sampling + 0.5);
    v_layer = u_layerOf[sampling >> 2];
    sampling &= 3;
    vec2 uv = a_uv / (sampling == 2 ? u_alphaSize : u_textureSize);
    if (sampling != 2 && u_flipped > 0.5)
        uv.y = 1.0 - uv.y;
    v_uv = uv;
    v_color = a_color;
    v_fill = a_fill;
    v_additive = a_additive;
    v_sampling = sampling;
}
)";

// Textures hold premultiplied colour; the output is premultiplied too, and additive drawing writes no alpha, so that
// one blend function serves both. A corner samples the picture, the alpha texture or nothing (see `Sampling`); the
// picture is a 2D texture or, for a set of layers, the layer of the corner's page. No texture has mipmaps, so the
// level is given rather than worked out. A software GL runs both sides of a branch, so each batch is drawn by the
// variant that samples only what it holds, and only the writing of a mask can discard.
constexpr const char* kSpriteShader = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform sampler2D u_alphaTexture;
uniform mediump sampler2DArray u_layers;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_fill;
in float v_additive;
flat in int v_sampling;
flat in float v_layer;
out vec4 o_color;
#if LAYERS
#define PICTURE_TEXEL textureLod(u_layers, vec3(v_uv, v_layer), 0.0)
#else
#define PICTURE_TEXEL textureLod(u_texture, v_uv, 0.0)
#endif
void main() {
    vec4 texel = vec4(1.0);
#if PICTURE && ALPHA
    if (v_sampling == 1)
        texel = PICTURE_TEXEL;
    else if (v_sampling == 2)
        texel = vec4(textureLod(u_alphaTexture, v_uv, 0.0).r);
#elif PICTURE
    if (v_sampling == 1)
        texel = PICTURE_TEXEL;
#elif ALPHA
    if (v_sampling == 2)
        texel = vec4(textureLod(u_alphaTexture, v_uv, 0.0).r);
#endif
    vec3 rgb = mix(texel.rgb, v_fill.rgb * texel.a, v_fill.a) * v_color.rgb;
    vec4 color = vec4(rgb, texel.a) * v_color.a;
#if CUT
    if (color.a < 0.5)
        discard;
#endif
    o_color = vec4(color.rgb, color.a * (1.0 - v_additive));
}
)";

/// The sprite shader's variants, by what a batch samples and whether it writes a mask.
constexpr int kSamplesPicture = 1;
constexpr int kSamplesAlpha = 2;
constexpr int kCuts = 4;
/// With `kSamplesPicture`: the picture is a set of layers.
constexpr int kSamplesLayers = 8;
// One slot for each combination of the four bits above: a picture from a set of layers that writes
// a mask is 1 + 4 + 8 = 13.
constexpr int kSpriteVariants = 16;

/// The texture units of the picture, the alpha texture and the set of layers.
constexpr int kPictureUnit = 0;
constexpr int kAlphaUnit = 1;
constexpr int kLayersUnit = 2;

// GLSL wants `#version` ahead of everything else, so the shared body has none and gets it here
// with its switches. Variant 5 yields PICTURE 1, ALPHA 0, CUT 1, LAYERS 0.
std::string spriteVariant(int variant) {
    return fmt::format("#version 300 es\n#define PICTURE {}\n#define ALPHA {}\n#define CUT {}\n#define LAYERS {}\n{}",
                       variant & kSamplesPicture ? 1 : 0, variant & kSamplesAlpha ? 1 : 0, variant & kCuts ? 1 : 0,
                       variant & kSamplesLayers ? 1 : 0, kSpriteShader);
}

// Acts on the texture bound to `target` on the active unit. GL's default minifying filter expects
// mipmaps, and without them the texture would count as incomplete and sample as black.
void setSampling(GLenum target) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The field's red channel times the multiplier is the strength, and the surface lies where it
// equals the cutoff. Dividing by the slope turns strength into pixels: 0.02 above the cutoff at
// 0.04 a pixel is half a pixel inside, full coverage. The highlight looks up from far to near, so
// the nearest sample outside the liquid decides `top`. Bubbles sit in cells of 18 target pixels,
// their centres at least 4.5 from a cell's side, so a radius of 3 is never cut off.
constexpr const char* kLiquidShader = R"(#version 300 es
precision highp float;
uniform sampler2D u_texture;
uniform vec2 u_textureSize;
uniform float u_flipped;
uniform float u_multiplier;
uniform float u_cutoff;
uniform float u_outline;
uniform float u_highlight;
uniform vec4 u_shallow;
uniform vec4 u_body;
uniform vec4 u_deep;
uniform vec4 u_bubble;
uniform vec4 u_edge;
uniform vec4 u_fresnel;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;

float strength(vec2 at) {
    return texture(u_texture, at).r * u_multiplier;
}
float hash(vec2 cell) {
    return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453);
}
void main() {
    float s = strength(v_uv);
    // The distance to the edge in target pixels, from how fast the strength changes.
    float slope = max(length(vec2(dFdx(s), dFdy(s))), 1e-4);
    float inside = (s - u_cutoff) / slope;
    float coverage = clamp(inside + 0.5, 0.0, 1.0);
    if (coverage <= 0.0)
        discard;

    vec3 color = mix(u_shallow.rgb, u_body.rgb, smoothstep(0.0, 0.25, s - u_cutoff));
    color = mix(color, u_deep.rgb, 0.6 * smoothstep(u_cutoff + 0.6, u_multiplier, s));

    // Near the top surface the liquid catches the light: look up for the surface's edge.
    vec2 up = vec2(0.0, (u_flipped > 0.5 ? 1.0 : -1.0) / u_textureSize.y);
    float step = u_highlight / 8.0;
    float top = 0.0;
    for (int i = 8; i >= 1; --i)
        if (strength(v_uv + up * step * float(i)) < u_cutoff)
            top = 1.0 - smoothstep(0.5, 1.0, float(i) / 8.0);
    color = mix(color, u_fresnel.rgb, u_fresnel.a * top);

    vec2 cell = floor(gl_FragCoord.xy / 18.0);
    vec2 centre = (cell + 0.25 + 0.5 * vec2(hash(cell + 1.3), hash(cell + 7.1))) * 18.0;
    if (hash(cell) < 0.14 && inside > u_outline * 3.0 && top == 0.0)
        color = mix(color, u_bubble.rgb, u_bubble.a * (1.0 - smoothstep(2.0, 3.0, distance(gl_FragCoord.xy, centre))));

    color = mix(u_edge.rgb, color, smoothstep(u_outline - 0.75, u_outline + 0.75, inside));
    o_color = vec4(color, 1.0) * coverage * v_color.a;
}
)";

// The caller owns the shader that comes back. On failure the log is read before the shader is
// deleted, as it goes with it.
unsigned compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[1024] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        glDeleteShader(shader);
        throw std::runtime_error(fmt::format("GL refused a shader: {}", message));
    }
    return shader;
}

void setColor(GLint location, const Color& color) {
    glUniform4f(location, color.r, color.g, color.b, color.a);
}

} // namespace

// A linked program with the places of its uniforms. It owns the GL program and is kept in a
// `unique_ptr`, since a copy would delete the same program twice. One constructor serves the
// liquid and the sprite variants, although none of them has all the uniforms.
struct GlDevice::Program {
    Program(const char* fragmentSource) {
        const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
        const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
        id = glCreateProgram();
        glAttachShader(id, vertex);
        glAttachShader(id, fragment);
        glLinkProgram(id);
        // A shader attached to a program is only marked here; GL frees it when the program goes.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char message[1024] = {};
            glGetProgramInfoLog(id, sizeof message, nullptr, message);
            glDeleteProgram(id);
            throw std::runtime_error(fmt::format("GL refused to link shaders: {}", message));
        }
        glUseProgram(id);
        // Samplers start out at unit 0, and GL refuses to draw when a `sampler2D` and a
        // `sampler2DArray` of one program share a unit, so each kind gets its own. The values stay
        // with the program, so once is enough.
        glUniform1i(at("u_texture"), kPictureUnit);
        glUniform1i(at("u_alphaTexture"), kAlphaUnit);
        glUniform1i(at("u_layers"), kLayersUnit);
        glUseProgram(0);
        layerOf = at("u_layerOf");
        target = at("u_target");
        textureSize = at("u_textureSize");
        alphaSize = at("u_alphaSize");
        flipped = at("u_flipped");
        multiplier = at("u_multiplier");
        cutoff = at("u_cutoff");
        outline = at("u_outline");
        highlight = at("u_highlight");
        shallow = at("u_shallow");
        body = at("u_body");
        deep = at("u_deep");
        bubble = at("u_bubble");
        edge = at("u_edge");
        fresnel = at("u_fresnel");
    }
    ~Program() { glDeleteProgram(id); }
    // Gives -1 for a uniform that the program lacks or that its code leaves unused; GL ignores
    // values set at -1, so no caller needs to check.
    GLint at(const char* name) const { return glGetUniformLocation(id, name); }

    GLuint id = 0;
    // Looked up once, not at every batch.
    GLint target, textureSize, alphaSize, flipped, layerOf;
    // Used by the liquid's program only; in the sprite variants these are -1.
    GLint multiplier, cutoff, outline, highlight, shallow, body, deep, bubble, edge, fresnel;
};

GlDevice::GlDevice(int mostTextureSide) {
    if (!glGetString(GL_VERSION))
        throw std::runtime_error("there is no current GL context to draw with");
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    // A positive argument can only lower the GPU's limit: 2048 on a GPU that takes 4096 gives
    // 2048, and 8192 gives 4096. Zero or less means the GPU's own limit.
    m_mostTextureSide = std::max(1, mostTextureSide > 0 ? std::min<int>(most, mostTextureSide) : most);
    // The plain variant at once, so that a context that refuses the shader is found here.
    m_sprites.resize(kSpriteVariants);
    m_sprites[0] = std::make_unique<Program>(spriteVariant(0).c_str());
    m_liquid = std::make_unique<Program>(kLiquidShader);

    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // The vertex array remembers the index buffer and, for each attribute, the vertex buffer bound
    // when its pointer is set. Both must therefore be bound before the calls below, whose numbers
    // match the `layout(location)` of the vertex shader.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    constexpr GLsizei kStride = sizeof(DrawVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(DrawVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(DrawVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes to 0..1, so that 255 reaches the shader as 1.0. The same goes for
    // `fill`, whose fourth byte is the phase.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<void*>(offsetof(DrawVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<void*>(offsetof(DrawVertex, fill)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(DrawVertex, additive)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(DrawVertex, sampling)));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    // Stands in for a null texture, such as slot 0 of each new `DrawList`, so that a batch that
    // samples nothing still has a complete texture to bind.
    glGenTextures(1, &m_white.id);
    glBindTexture(GL_TEXTURE_2D, m_white.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (glGetError() != GL_NO_ERROR)
        throw std::runtime_error("GL refused to set up the renderer's buffers");
}

// GL ignores the name 0 when deleting, so objects that were never made need no check. The programs
// follow when the members are destroyed, and they need the context too.
GlDevice::~GlDevice() {
    for (auto& [key, texture] : m_textures)
        glDeleteTextures(1, &texture.id);
    for (auto& [key, set] : m_layerSets)
        glDeleteTextures(1, &set.id);
    glDeleteTextures(1, &m_white.id);
    glDeleteFramebuffers(1, &m_copyFramebuffer);
    glDeleteFramebuffers(1, &m_offscreen);
    glDeleteRenderbuffers(1, &m_offscreenStencil);
    glDeleteRenderbuffers(1, &m_shotColor);
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteBuffers(1, &m_indexBuffer);
    glDeleteVertexArrays(1, &m_vertexArray);
}

namespace {

/// The pixels of a picture among the resources; one transparent pixel for one that is missing or damaged.
Bitmap decodeResource(const std::string& path) {
    if (auto bytes = Resources::read(path)) {
        if (auto bitmap = Bitmap::decode(*bytes))
            return std::move(*bitmap);
        log::error("Renderer: the picture {} is damaged; it shows as nothing", path);
    }
    return Bitmap::blank(1, 1);
}

} // namespace

// Rounds up as `Bitmap::halved` does, so that both arrive at the same size. With a limit of 2048,
// 5000 x 3000 becomes 2500 x 1500 and then 1250 x 750: two halvings.
int GlDevice::halvingsFor(int width, int height) const {
    int halvings = 0;
    while (std::max(width, height) > m_mostTextureSide) {
        width = (width + 1) / 2;
        height = (height + 1) / 2;
        ++halvings;
    }
    return halvings;
}

// The recorded size is the one before halving, because corners give their coordinates in the
// picture's own pixels: 1024 of 4096 is a quarter of the way across whether the GPU holds 4096
// columns or 2048.
void GlDevice::upload(const Bitmap& bitmap, GpuTexture& made) {
    made.width = std::max(1, bitmap.width);
    made.height = std::max(1, bitmap.height);
    made.alpha = bitmap.format == PixelFormat::Alpha;
    made.halvings = halvingsFor(made.width, made.height);
    std::optional<Bitmap> halved;
    for (int i = 0; i < made.halvings; ++i)
        halved = (halved ? *halved : bitmap).halved();
    const Bitmap& shown = halved ? *halved : bitmap;
    if (made.halvings > 0)
        log::warning("Renderer: a picture of {} x {} is larger than this GPU takes; it is drawn at {} x {}", made.width,
                     made.height, shown.width, shown.height);
    glBindTexture(GL_TEXTURE_2D, made.id);
    // Bitmap rows follow each other without padding. GL's default alignment of 4 would skew a
    // one-channel picture whose width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::uint8_t none[4] = {};
    glTexImage2D(GL_TEXTURE_2D, 0, made.alpha ? GL_R8 : GL_RGBA8, std::max(1, shown.width), std::max(1, shown.height),
                 0, made.alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, shown.pixels.empty() ? none : shown.pixels.data());
}

// Finds or makes the GL counterpart of a texture. Making one binds textures and may bind and
// unbind framebuffers, so `realiseAll` runs before a target is bound; the calls inside `render`
// then find what is already there.
const GlDevice::GpuTexture& GlDevice::realise(const TexturePtr& texture) {
    if (!texture)
        return m_white;
    auto found = m_textures.find(texture.get());
    // The key is a bare address, which a new texture may get after an old one has died. Only an
    // owner that is still alive and is this very texture makes the entry valid.
    if (found != m_textures.end() && found->second.owner.lock() == texture) {
        GpuTexture& known = found->second;
        if (const auto* bitmap = std::get_if<Bitmap>(&texture->source())) {
            const Texture::Rows rows = texture->takeWrittenRows();
            // `end` is one past the last row, so an empty span uploads nothing. A page of a set
            // goes up whole, because its repeated edge may have changed as well.
            if (rows.end > rows.begin && known.layer >= 0) {
                uploadLayer(*texture, known);
            } else if (rows.end > rows.begin && known.halvings > 0) {
                upload(*bitmap, known);
            } else if (rows.end > rows.begin) {
                glBindTexture(GL_TEXTURE_2D, known.id);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                // Only the written rows travel: a span from 10 to 14 sends four rows, starting at
                // the bitmap's row 10.
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.begin, bitmap->width, rows.end - rows.begin,
                                known.alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, bitmap->at(0, rows.begin));
            }
        }
        return known;
    }
    if (found != m_textures.end()) {
        // The entry belongs to a dead texture of the same address; its GL texture or its layer is
        // released before the entry goes.
        forget(found->second);
        m_textures.erase(found);
    }

    GpuTexture made;
    made.owner = texture;
    // A recorded drawing always gets a texture of its own, even when it names a set of layers.
    if (texture->layers() && !std::holds_alternative<std::shared_ptr<const DrawList>>(texture->source())) {
        realiseLayer(*texture, made);
        return m_textures[texture.get()] = made;
    }
    glGenTextures(1, &made.id);
    if (const auto* resource = std::get_if<Texture::Resource>(&texture->source())) {
        upload(decodeResource(resource->path), made);
    } else if (const auto* bitmap = std::get_if<Bitmap>(&texture->source())) {
        // The result is not needed: the whole bitmap is uploaded next, written rows included.
        texture->takeWrittenRows();
        upload(*bitmap, made);
    } else {
        const DrawList& drawing = *std::get<std::shared_ptr<const DrawList>>(texture->source());
        made.width = std::max(1, drawing.width);
        made.height = std::max(1, drawing.height);
        made.flipped = true;
        // Pictures within this one are made first, since they render through the same off-screen
        // framebuffer and would take this picture's place in it.
        realiseAll(drawing);
        glBindTexture(GL_TEXTURE_2D, made.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, made.width, made.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        const GLuint framebuffer = offscreenFramebuffer(made.width, made.height);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made.id, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glDeleteTextures(1, &made.id);
            throw std::runtime_error("GL refused a framebuffer for a recorded picture");
        }
        render(drawing, framebuffer, 0, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        // Detached, so that the shared framebuffer does not hold on to a texture that is about to
        // be sampled.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Drawing may have left another texture bound to this unit, and the filter settings go to
    // whichever is bound.
    glBindTexture(GL_TEXTURE_2D, made.id);
    setSampling(GL_TEXTURE_2D);
    return m_textures[texture.get()] = made;
}

// Gives a page a layer in its set's array texture, setting up the set on first use and growing it
// when it is full. The page's entry keeps the set's address and the layer, which `forget` needs to
// hand the layer back.
void GlDevice::realiseLayer(const Texture& page, GpuTexture& made) {
    const TextureLayers& layers = *page.layers();
    made.width = layers.width;
    made.height = layers.height;
    LayerSet& set = m_layerSets[&layers];
    // True for a set just inserted, whose owner is empty, and for one whose address has been taken
    // over by another. Either way it starts from nothing, with each page mapped to -1.
    if (set.owner.lock() != page.layers()) {
        // A set of that address that is gone leaves pages that name it.
        std::erase_if(m_textures, [&](const auto& entry) { return entry.second.set == &layers; });
        glDeleteTextures(1, &set.id);
        set = LayerSet{.owner = page.layers(), .halvings = halvingsFor(layers.width, layers.height)};
        set.layerOf.fill(-1);
        if (set.halvings > 0)
            log::warning("Renderer: the pages of {} are larger than this GPU takes; they are drawn halved {} times",
                         layers.name, set.halvings);
    }
    made.halvings = set.halvings;
    if (set.freeLayers.empty())
        growLayers(set, layers);
    made.set = &layers;
    made.layer = set.freeLayers.back();
    set.freeLayers.pop_back();
    // Layers are handed out in the order in which pages are first needed, not by page number: if
    // page 5 comes first, it gets layer 0 and `layerOf[5]` is 0.
    set.layerOf[static_cast<std::size_t>(page.page())] = static_cast<float>(made.layer);
    uploadLayer(page, made);
}

// Reads the page's pixels, brings them to the set's scale and writes them into the layer that
// `made` names. The set must already have its array texture.
void GlDevice::uploadLayer(const Texture& page, const GpuTexture& made) {
    const TextureLayers& layers = *page.layers();
    const LayerSet& set = m_layerSets.at(&layers);
    std::optional<Bitmap> bitmap;
    if (const auto* resource = std::get_if<Texture::Resource>(&page.source())) {
        bitmap = decodeResource(resource->path);
    } else {
        page.takeWrittenRows();
        bitmap = std::get<Bitmap>(page.source());
    }
    if (bitmap->format != PixelFormat::Rgba) {
        log::error("Renderer: a page of {} holds one channel; it shows as nothing", layers.name);
        bitmap = Bitmap::blank(1, 1);
    }
    for (int i = 0; i < set.halvings; ++i)
        bitmap = bitmap->halved();
    // The page goes at the layer's top left. Its last column and row are repeated once past it, so that filtering
    // at its right and bottom edges blends what it would as a texture of its own.
    const int side = 1 << set.halvings;
    // Rounded up, which matches halving step by step: 1025 halved twice is 513 and then 257, and
    // (1025 + 3) / 4 is 257 as well.
    const int layerWidth = (layers.width + side - 1) / side, layerHeight = (layers.height + side - 1) / side;
    // A page larger than its layer is cut off at the right and bottom.
    const int width = std::min(bitmap->width, layerWidth), height = std::min(bitmap->height, layerHeight);
    glBindTexture(GL_TEXTURE_2D_ARRAY, set.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Tells GL how long the bitmap's rows really are, so that `put` can send any rectangle of it
    // by skipping pixels and rows, without a copy.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, bitmap->width);
    const auto put = [&](int x, int y, int w, int h, int fromX, int fromY) {
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, fromX);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, fromY);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, x, y, made.layer, w, h, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        bitmap->pixels.data());
    };
    put(0, 0, width, height, 0, 0);
    // A page 100 wide in a layer 128 wide gets column 99 again at column 100. A page that fills
    // its layer needs none of this, as clamping at the texture's edge does the same.
    if (width < layerWidth)
        put(width, 0, 1, height, width - 1, 0);
    if (height < layerHeight)
        put(0, height, width, 1, 0, height - 1);
    if (width < layerWidth && height < layerHeight)
        put(width, height, 1, 1, width - 1, height - 1);
    // These settings belong to the context, not to the texture; the other uploads count on their
    // being 0.
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// Moves a set into a larger array texture: 2 layers at first, then 4, 8 and so on, up to
// `kMostPages`. It leaves framebuffer 0 bound, so it must not run once a target has been bound.
void GlDevice::growLayers(LayerSet& set, const TextureLayers& layers) {
    const int side = 1 << set.halvings;
    const int width = (layers.width + side - 1) / side, height = (layers.height + side - 1) / side;
    // Doubling, so that the pages drawn one after another copy each layer about once.
    const int count = std::min(TextureLayers::kMostPages, std::max(2, set.layers * 2));
    GLuint grown = 0;
    glGenTextures(1, &grown);
    glBindTexture(GL_TEXTURE_2D_ARRAY, grown);
    // Storage made this way is fixed in size, hence a new texture and a copy rather than a resize.
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, 1, GL_RGBA8, width, height, count);
    setSampling(GL_TEXTURE_2D_ARRAY);
    if (set.layers > 0) {
        if (!m_copyFramebuffer)
            glGenFramebuffers(1, &m_copyFramebuffer);
        // GL ES 3.0 copies into a texture from the framebuffer being read, so each old layer is
        // attached in turn and copied to the same number in `grown`, which is still bound. Pages
        // keep their layers that way.
        glBindFramebuffer(GL_FRAMEBUFFER, m_copyFramebuffer);
        for (int layer = 0; layer < set.layers; ++layer) {
            glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, set.id, 0, layer);
            glCopyTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, 0, 0, width, height);
        }
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, 0, 0, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteTextures(1, &set.id);
    }
    // Pushed from the highest down, because layers are taken from the back: growing from 2 to 4
    // pushes 3 and then 2, and 2 is used first.
    for (int layer = count; layer-- > set.layers;)
        set.freeLayers.push_back(layer);
    set.id = grown;
    set.layers = count;
}

void GlDevice::realiseAll(const DrawList& list) {
    for (const TexturePtr& texture : list.textures)
        realise(texture);
}

// Clears the list's rectangle of the framebuffer and draws the batches in order. The list's
// textures should have been realised already, since making one here would change the bound
// framebuffer. The framebuffer stays bound afterwards.
void GlDevice::render(const DrawList& list, unsigned framebuffer, int x, int y) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(x, y, list.width, list.height);
    // A clear takes no notice of the viewport but obeys the scissor box and the colour and stencil
    // masks, so all of them are set before it; otherwise it would spill past the rectangle or skip
    // bits.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, list.width, list.height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    const Color& clear = list.clearColor;
    // The target holds premultiplied colour: red at alpha 0.5 clears to (0.5, 0, 0, 0.5).
    glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    if (list.batches.empty())
        return;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // For premultiplied colour: the source plus what the target keeps. Additive corners put out
    // alpha 0, so the target keeps everything and the light is added.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(DrawVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    // The index buffer is already bound through the vertex array, while the vertex buffer is not
    // part of that state and had to be bound above.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);

    // Uniforms stay with their program, so the target's size is set only when the program changes;
    // what varies by batch is set each time.
    const Program* current = nullptr;
    for (const Batch& batch : list.batches) {
        if (!batch.stencilClear.empty()) {
            // A mask put away: its bit is cleared over its box.
            const PixelBox& box = batch.stencilClear;
            glEnable(GL_SCISSOR_TEST);
            glScissor(x + box.x, y + box.y, box.width, box.height);
            // Only the bits of `write` are cleared: with 4, the masks held in bits 1 and 2 stay as
            // they are.
            glStencilMask(batch.stencil.write);
            glClearStencil(0);
            glClear(GL_STENCIL_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
            ++m_stats.drawCalls;
            continue;
        }
        const GpuTexture& texture = realise(list.textures[batch.texture]);
        const LayerSet* layers = nullptr;
        if (texture.set)
            if (const auto set = m_layerSets.find(texture.set); set != m_layerSets.end())
                layers = &set->second;
        const int variant = (batch.texture ? kSamplesPicture : 0) | (batch.alphaTexture ? kSamplesAlpha : 0) |
                            (batch.stencil.cut ? kCuts : 0) | (layers ? kSamplesLayers : 0);
        std::unique_ptr<Program>& sprite = m_sprites[static_cast<std::size_t>(variant)];
        // Variants are compiled when a batch first needs them and kept from then on. A liquid has
        // its own program and takes no slot.
        if (batch.liquid < 0 && !sprite)
            sprite = std::make_unique<Program>(spriteVariant(variant).c_str());
        const Program& program = batch.liquid >= 0 ? *m_liquid : *sprite;
        if (&program != current) {
            current = &program;
            glUseProgram(program.id);
            glUniform2f(program.target, static_cast<float>(list.width), static_cast<float>(list.height));
        }
        if (layers) {
            glActiveTexture(GL_TEXTURE0 + kLayersUnit);
            glBindTexture(GL_TEXTURE_2D_ARRAY, layers->id);
            // Sent with each layered batch, because two sets may share a program while their pages
            // lie in different layers.
            glUniform1fv(program.layerOf, TextureLayers::kMostPages, layers->layerOf.data());
        }
        glActiveTexture(GL_TEXTURE0 + kPictureUnit);
        glBindTexture(GL_TEXTURE_2D, texture.id);
        glUniform2f(program.textureSize, static_cast<float>(texture.width), static_cast<float>(texture.height));
        glUniform1f(program.flipped, texture.flipped ? 1.0f : 0.0f);
        if (batch.liquid >= 0) {
            // The highlight's depth is a product: an outline of 3 with 0.5 field pixels a pixel
            // gives 3 x 4 x 0.5 = 6.
            const LiquidShading& shading = list.liquids[static_cast<std::size_t>(batch.liquid)];
            glUniform1f(program.multiplier, shading.finish.multiplier);
            glUniform1f(program.cutoff, shading.finish.cutoff);
            glUniform1f(program.outline, shading.outlinePixels);
            // The highlight's depth is given in field pixels.
            glUniform1f(program.highlight, shading.outlinePixels * kHighlightOutlines * shading.fieldPixelsPerPixel);
            setColor(program.shallow, shading.look.shallow);
            setColor(program.body, shading.look.body);
            setColor(program.deep, shading.look.deep);
            setColor(program.bubble, shading.look.bubble);
            setColor(program.edge, shading.look.outline);
            setColor(program.fresnel, shading.finish.fresnel);
        } else {
            const GpuTexture& alpha = realise(list.textures[batch.alphaTexture]);
            glActiveTexture(GL_TEXTURE0 + kAlphaUnit);
            glBindTexture(GL_TEXTURE_2D, alpha.id);
            glUniform2f(program.alphaSize, static_cast<float>(alpha.width), static_cast<float>(alpha.height));
        }
        const StencilState& stencil = batch.stencil;
        if (stencil.test || stencil.write) {
            glEnable(GL_STENCIL_TEST);
            // Compares the stored bits with `ref` under `test` only. To write a second mask inside
            // the first, test 1, ref 3 and write 2 pass where bit 1 is set and then set bit 2,
            // since the replacing value is `ref` limited to the bits of `write`.
            glStencilFunc(stencil.test ? GL_EQUAL : GL_ALWAYS, stencil.ref, stencil.test);
            glStencilMask(stencil.write);
            glStencilOp(GL_KEEP, GL_KEEP, stencil.write ? GL_REPLACE : GL_KEEP);
        } else {
            glDisable(GL_STENCIL_TEST);
        }
        const GLboolean color = stencil.color ? GL_TRUE : GL_FALSE;
        glColorMask(color, color, color, color);
        // With an index buffer bound, the last argument is an offset in bytes: first index 600
        // starts at byte 2400.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.firstIndex) * sizeof(std::uint32_t)));
        ++m_stats.drawCalls;
        m_stats.triangles += static_cast<int>(batch.indexCount / 3);
    }
    // Unit 0 becomes active again because uploads bind to whichever unit is active, and the masks
    // are opened so that they do not hold back a later clear.
    glActiveTexture(GL_TEXTURE0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glBindVertexArray(0);
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        throw std::runtime_error(fmt::format("GL refused to draw (error {:#x})", error));
}

void GlDevice::clearErrors() {
    // Errors that others left are theirs; only those of this frame's drawing are reported.
    while (glGetError() != GL_NO_ERROR) {
    }
}

// Releases what an entry holds on the GPU; the caller erases the entry itself. A page of a set
// puts its layer back among the free ones for another page, and the page number that pointed to it
// goes back to -1. A texture outside any set is done after the deletion.
void GlDevice::forget(const GpuTexture& texture) {
    glDeleteTextures(1, &texture.id);
    const auto set = m_layerSets.find(texture.set);
    if (texture.layer < 0 || set == m_layerSets.end())
        return;
    std::ranges::replace(set->second.layerOf, static_cast<float>(texture.layer), -1.0f);
    set->second.freeLayers.push_back(texture.layer);
}

// Runs after drawing, when nothing from the cache is in use. Textures go first, because `forget`
// returns their layers, and only then can the count below tell that a set is empty.
void GlDevice::purge() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.owner.expired()) {
            forget(it->second);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
    // A set whose pages are all gone gives its texture back.
    for (auto it = m_layerSets.begin(); it != m_layerSets.end();) {
        // Every layer is free, so no page uses the array texture.
        if (static_cast<int>(it->second.freeLayers.size()) == it->second.layers) {
            glDeleteTextures(1, &it->second.id);
            it = m_layerSets.erase(it);
        } else {
            ++it;
        }
    }
}

void GlDevice::drawToScreen(const DrawList& list, const Viewport& viewport) {
    clearErrors();
    m_stats = {};
    realiseAll(list);
    // Bound only now, as realising textures may have changed the framebuffer. The clear below
    // covers the whole window, so what lies outside the viewport turns black; `render` then clears
    // only its own rectangle.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    render(list, 0, viewport.x, viewport.y);
    purge();
}

// Renders into a renderbuffer and reads it back. The pixels stay premultiplied, as `Bitmap` holds
// them, and a list without width or height still gives a bitmap of at least one pixel.
Bitmap GlDevice::drawToBitmap(const DrawList& list) {
    clearErrors();
    m_stats = {};
    const int width = std::max(1, list.width), height = std::max(1, list.height);
    realiseAll(list);
    const GLuint framebuffer = offscreenFramebuffer(width, height);
    // The colour storage is kept between calls and made again only when the size changes.
    if (!m_shotColor || m_shotWidth != width || m_shotHeight != height) {
        if (!m_shotColor)
            glGenRenderbuffers(1, &m_shotColor);
        glBindRenderbuffer(GL_RENDERBUFFER, m_shotColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        m_shotWidth = width;
        m_shotHeight = height;
    }
    // `offscreenFramebuffer` has left its framebuffer bound, so this replaces the colour
    // attachment there.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_shotColor);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("GL refused a framebuffer for a screenshot");
    render(list, framebuffer, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    Bitmap bitmap = Bitmap::blank(width, height);
    std::vector<std::uint8_t> rows(bitmap.pixels.size());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // GL reads the bottom row first and a `Bitmap` starts at the top: with height 3, row 0 comes
    // from GL's row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride, bitmap.at(0, y));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    purge();
    return bitmap;
}

// Returns the shared off-screen framebuffer, bound and with a stencil buffer at least this large.
// The caller attaches the colour and takes it off again.
unsigned GlDevice::offscreenFramebuffer(int width, int height) {
    if (!m_offscreen) {
        glGenFramebuffers(1, &m_offscreen);
        glGenRenderbuffers(1, &m_offscreenStencil);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_offscreen);
    // The stencil only grows: 800 x 600 followed by 400 x 900 makes it 800 x 900. GL ES 3 lets
    // attachments differ in size and draws where they overlap, so a smaller picture can use it as
    // it is.
    if (width > m_stencilWidth || height > m_stencilHeight) {
        m_stencilWidth = std::max(width, m_stencilWidth);
        m_stencilHeight = std::max(height, m_stencilHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, m_offscreenStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, m_stencilWidth, m_stencilHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_offscreenStencil);
    }
    return m_offscreen;
}

} // namespace tw
