/*
 * Supplies the GLSL text for every pass of the OpenGL backend and the function that specialises
 * it. The colour and shadow-lookup helpers are macros of string literals, so several shaders share
 * one copy and still each compile as a single text. A caller picks a source, passes it through
 * Variant to set the feature defines, and compiles the result. Both stages of a lit or grass
 * program need the same cheap flag, because TW_CHEAP adds v_shadow as an output of one stage and
 * an input of the other.
 */
#include "engine/render/GLShaders.h"

#include <string>
#include <string_view>

namespace tw::engine::glsl {

// Colours travel as sRGB and are lit in linear light; the frame is written back as sRGB.
// TW_CHEAP (the low quality level) writes it back through one square root instead of a pow:
// a least-squares fit in sqrt(c) and c, within two levels of 8 bits everywhere and half a
// level above 1 % of white.
#define TW_COLOR_FUNCTIONS                                                          \
  "vec3 ToLinear(vec3 c) {\n"                                                       \
  "  c = max(c, vec3(0.0));\n"                                                      \
  "  return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));\n" \
  "}\n"                                                                             \
  "#ifdef TW_CHEAP\n"                                                                \
  "vec3 ToSrgb(vec3 c) {\n"                                                         \
  "  c = clamp(c, 0.0, 1.0);\n"                                                     \
  "  vec3 s = sqrt(c);\n"                                                           \
  "  return (1.29475507 + 0.145721873 * c) * s - 0.415440005 * c - 0.0240104773;\n" \
  "}\n"                                                                             \
  "#else\n"                                                                         \
  "vec3 ToSrgb(vec3 c) {\n"                                                         \
  "  c = clamp(c, 0.0, 1.0);\n"                                                     \
  "  return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));\n" \
  "}\n"                                                                             \
  "#endif\n"

// Where a vertex looks into the shadow map. TW_CHEAP does it once a vertex instead of once a
// pixel: the point is linear in the position, and the push off the surface (see SunVisibility)
// uses the normal turned to the sun, so both sides of a leaf are pushed the right way.
#define TW_SHADOW_VARYING                                                          \
  "#ifdef TW_CHEAP\n"                                                               \
  "uniform mat4 u_shadow_matrix;\n"                                                 \
  "uniform float u_shadow_texel;\n"                                                 \
  "uniform vec3 u_sun_to;\n"                                                        \
  "out vec3 v_shadow;\n"                                                            \
  "void ShadowLookup(vec3 world, vec3 n) {\n"                                       \
  "  float ndl = dot(n, u_sun_to);\n"                                               \
  "  if (ndl < 0.0) { n = -n; ndl = -ndl; }\n"                                       \
  "  vec3 p = world + n * u_shadow_texel * (1.0 + 2.0 * (1.0 - ndl));\n"            \
  "  v_shadow = (u_shadow_matrix * vec4(p, 1.0)).xyz;\n"                            \
  "}\n"                                                                            \
  "#else\n"                                                                        \
  "void ShadowLookup(vec3 world, vec3 n) {}\n"                                      \
  "#endif\n"

// The world matrix is an attribute and takes locations 4 to 7, one per column, which is what lets
// instances differ within one draw. With a scale of 2 along x, the normal (1, 1, 0) is first
// multiplied by (0.25, 1, 1) and then by the matrix, giving (0.5, 1, 0) before normalising, as the
// inverse transpose would. The 1e-12 floor keeps an axis scaled to zero from dividing by zero. The
// outline is added after the world transform, so its width is in world units whatever the object's
// scale, and the shadow lookup starts from the widened position.
const char* const kLitVertex = "#version 330 core\n" TW_COLOR_FUNCTIONS R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 a_world;

uniform mat4 u_view_proj;
uniform vec4 u_uv_transform;
uniform float u_outline_width;

out vec3 v_world_pos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
)" TW_SHADOW_VARYING R"(
void main() {
  // Normals go through the inverse transpose; for rotation-and-scale matrices that is the
  // matrix itself with each axis divided by its squared length.
  mat3 m = mat3(a_world);
  vec3 inv_sq = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
  vec3 n = normalize(m * (a_normal * inv_sq));
  vec4 world = a_world * vec4(a_position, 1.0);
  world.xyz += n * u_outline_width;
  v_world_pos = world.xyz;
  v_normal = n;
  v_uv = a_uv * u_uv_transform.xy + u_uv_transform.zw;
  // Once a vertex rather than once a pixel: a software renderer pays for every pow.
  v_color = vec4(ToLinear(a_color.rgb), a_color.a);
  gl_Position = u_view_proj * world;
  ShadowLookup(world.xyz, n);
}
)";

// Shared by the lit program and the grass program (which defines TW_GRASS: its blades keep
// the normal they were given on both sides).
const char kLitFragmentBody[] = TW_COLOR_FUNCTIONS R"(
in vec3 v_world_pos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
#ifdef TW_CHEAP
in vec3 v_shadow;
#endif

uniform sampler2D u_albedo;
uniform sampler2DShadow u_shadow_map;
uniform vec4 u_color;  // linear
uniform int u_blend;   // 0 opaque, 1 cutout, 2 fade, 3 transparent
uniform float u_alpha_cutoff;
uniform bool u_unlit;
uniform bool u_receive_shadows;

uniform bool u_shadows_on;
uniform mat4 u_shadow_matrix;
uniform float u_shadow_texel;
uniform vec2 u_shadow_map_texel;
uniform float u_shadow_strength;
uniform vec3 u_shadow_centre;
uniform float u_shadow_radius;

uniform vec3 u_sun_to;
uniform vec3 u_sun_color;
uniform vec3 u_sky_ambient;
uniform vec3 u_ground_ambient;
uniform vec3 u_camera_pos;
uniform vec3 u_fog_color;
uniform float u_fog_density;
uniform float u_exposure;

// Torches and fires: position and range, and linear colour times intensity.
uniform vec4 u_point_pos_range[8];
uniform vec3 u_point_color[8];

out vec4 o_color;

vec3 Tonemap(vec3 c) {
  // A filmic curve (Narkowicz's fit of ACES): a gentle toe and a soft shoulder, so a sunlit
  // white wall stays white instead of clipping flat.
  c *= u_exposure;
  return clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
}

float SunVisibility(vec3 n, float ndl) {
  if (!u_shadows_on || !u_receive_shadows) return 1.0;
  // Push the lookup off the surface along its normal, more where the light grazes it, so
  // surfaces do not shadow themselves.
#ifdef TW_CHEAP
  vec3 c = v_shadow;
#else
  vec3 p = v_world_pos + n * u_shadow_texel * (1.0 + 2.0 * (1.0 - ndl));
  vec3 c = (u_shadow_matrix * vec4(p, 1.0)).xyz;
#endif
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
#ifdef TW_SOFT_SHADOWS
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      lit += texture(u_shadow_map, vec3(c.xy + vec2(x, y) * u_shadow_map_texel * 1.2, c.z - 0.0003));
  lit /= 9.0;
#else
  // One filtered lookup already blends four texels.
  float lit = texture(u_shadow_map, vec3(c.xy, c.z - 0.0003));
#endif
  // Shadows thin out towards the edge of the shadowed zone instead of stopping at a line
  // (TW_CHEAP: over the same zone, measured in squared distance, without a square root).
  vec3 from_centre = v_world_pos - u_shadow_centre;
#ifdef TW_CHEAP
  float fade = smoothstep(0.64, 1.0, dot(from_centre, from_centre) / (u_shadow_radius * u_shadow_radius));
#else
  float fade = smoothstep(0.8, 1.0, length(from_centre) / u_shadow_radius);
#endif
  return mix(lit, 1.0, fade);
}

vec3 PointLighting(vec3 n) {
  vec3 sum = vec3(0.0);
#ifdef TW_POINT_LIGHTS
  // The count is compiled in (1, 2, 4 or 8; the lights past the frame's count are black): a
  // software renderer then runs the loop unrolled instead of masking each turn.
  for (int i = 0; i < TW_POINT_LIGHTS; ++i) {
    vec3 to = u_point_pos_range[i].xyz - v_world_pos;
    float d2 = dot(to, to);
    float r = u_point_pos_range[i].w;
    float falloff = clamp(1.0 - d2 / (r * r), 0.0, 1.0);
    // A little light wraps round, as a flame's glow reaches the sides turned away from it.
    float ndl = max(dot(n, to * inversesqrt(max(d2, 1e-4))), 0.0) * 0.75 + 0.25;
    sum += u_point_color[i] * (falloff * falloff * ndl);
  }
#endif
  return sum;
}

void main() {
#ifdef TW_TEXTURED
  vec4 base = v_color * texture(u_albedo, vec2(v_uv.x, 1.0 - v_uv.y)) * u_color;
#else
  vec4 base = v_color * u_color;
#endif
  // Opaque programs keep their discard: llvmpipe then tests depth before shading and writes
  // it after, which measured faster than testing and writing it first.
  if (u_blend == 1 && base.a < u_alpha_cutoff) discard;

  vec3 color;
  if (u_unlit) {
    color = base.rgb;
  } else {
    vec3 n = normalize(v_normal);
#ifndef TW_GRASS
    if (!gl_FrontFacing) n = -n;
#endif
    float ndl = max(dot(n, u_sun_to), 0.0);
    float shadow = mix(1.0, SunVisibility(n, ndl), u_shadow_strength);
    vec3 ambient = mix(u_ground_ambient, u_sky_ambient, n.y * 0.5 + 0.5);
    color = Tonemap(base.rgb * (u_sun_color * ndl * shadow + ambient + PointLighting(n)));
  }
  // exp(-d * d) of the distance d in fog units, without a square root.
  vec3 to_eye = v_world_pos - u_camera_pos;
  color = mix(u_fog_color, color, exp(-dot(to_eye, to_eye) * (u_fog_density * u_fog_density)));

  float alpha = u_blend >= 2 ? base.a : 1.0;
  vec3 srgb = ToSrgb(color);
  if (u_blend == 3) srgb *= alpha;
  o_color = vec4(srgb, alpha);
}
)";

// The shared body has no version line, so each program puts its own in front. In the body, a point
// light at half its range has a falloff of 1 - 0.25 = 0.75, squared to 0.5625, and reaches zero
// exactly at the range. The cheap shadow fade starts at 0.64 because that is 0.8 squared, the
// start of the full version.
const std::string kLitFragmentSource = std::string("#version 330 core\n") + kLitFragmentBody;
// Grass normals are already turned to the camera in the vertex stage and lean mostly upwards.
// Flipping them on back faces would point them at the ground and light those blades with the
// ground ambient.
const std::string kGrassFragmentSource = std::string("#version 330 core\n#define TW_GRASS\n") + kLitFragmentBody;
// Points into the string above, which is const and lives as long as the program, so the pointer
// stays valid. The strings are built at start-up in the order they are written here, so they must
// stay above these pointers, and other files must not read the pointers from their own static
// initialisers.
const char* const kLitFragment = kLitFragmentSource.c_str();
const char* const kGrassFragment = kGrassFragmentSource.c_str();

// One tuft per vertex of the ground mesh (GLGrass writes each blade corner out with its root):
// three blades, each one triangle from two root corners to a tip. Everything about a tuft comes from a hash of where it grows,
// so it stands the same every frame and needs no data of its own.
const char* const kGrassVertex = "#version 330 core\n" TW_COLOR_FUNCTIONS R"(
layout(location = 0) in vec3 a_blade;  // x across the blade (-1, 1), y up it (0, 1), z which blade of the tuft
layout(location = 1) in vec3 a_root;   // the ground mesh's vertex, in its object's space
layout(location = 2) in vec2 a_root_uv;
layout(location = 3) in vec4 a_root_color;  // its alpha scales the tuft (white meshes: 1)

uniform mat4 u_view_proj;
uniform mat4 u_world;
uniform vec3 u_camera_pos;
uniform float u_time;
uniform vec4 u_grass_shape;  // height, width, jitter, fade distance
uniform vec4 u_grass_wind;   // sway, speed, wind x, wind z
uniform float u_grass_density;  // share of the tufts drawn (1, 1/2, 1/3...)
uniform vec3 u_grass_root;   // sRGB
uniform vec3 u_grass_tip;    // sRGB

out vec3 v_world_pos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
)" TW_SHADOW_VARYING R"(
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

void main() {
  vec3 root = (u_world * vec4(a_root, 1.0)).xyz;
  float h1 = Hash(root.xz);
  float h2 = Hash(root.xz + vec2(17.3, 5.1));
  float h3 = Hash(root.xz + vec2(41.9, 29.7));
  root.xz += (vec2(h1, h2) - 0.5) * u_grass_shape.z;

  // Far tufts shrink to nothing over the last third of the fade distance: no pixels, no shimmer.
  float dist = length(root - u_camera_pos);
  float fade = 1.0 - smoothstep(u_grass_shape.w * 0.66, u_grass_shape.w, dist);
  float height = u_grass_shape.x * (0.7 + 0.6 * h3) * fade * a_root_color.a;

  float angle = h1 * 6.2831853 + a_blade.z * 2.0943951;  // the blades of a tuft 120 degrees apart
  vec2 across = vec2(cos(angle), sin(angle));
  float t = a_blade.y;
  vec3 p = root;
  // Fewer tufts grow a little wider, to cover about as much ground.
  float wider = pow(clamp(u_grass_density, 0.25, 1.0), -0.25);
  p.xz += across * (a_blade.x * u_grass_shape.y * 0.5 * wider * (1.0 - t) * fade);
  float phase = dot(root.xz, vec2(0.37, 0.21)) + h3 * 6.2831853 + a_blade.z;
  float gust = sin(u_time * u_grass_wind.y + phase) * 0.7 + sin(u_time * u_grass_wind.y * 2.3 + phase * 1.7) * 0.3;
  vec2 lean = vec2(-across.y, across.x) * (h2 - 0.5) * 0.5;
  p.xz += (u_grass_wind.zw * gust * u_grass_wind.x + lean * height) * (t * t);
  p.y += t * height;

  // Lit mostly as the ground they grow on, a little as the side they turn to the camera.
  vec3 face = vec3(-across.y, 0.0, across.x);
  face *= sign(dot(face, u_camera_pos - root) + 1e-4);
  v_world_pos = p;
  v_normal = normalize(vec3(0.0, 0.8, 0.0) + face * 0.35);
  v_uv = a_root_uv;
  // Linear, as the lit fragment shader takes its vertex colours.
  v_color = vec4(ToLinear(mix(u_grass_root, u_grass_tip, t) * (0.85 + 0.3 * h2)), 1.0);
  gl_Position = u_view_proj * vec4(p, 1.0);
  ShadowLookup(p, v_normal);
}
)";

// Attribute locations 0 and 4 match the lit vertex shader, so the same vertex layout can feed
// both. The parentheses give two matrix-vector products instead of a costlier matrix-matrix one.
// The lit shader later looks up x, y and z in 0 to 1 without dividing by w, so the light's
// projection must keep w at 1, as an orthographic one does.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 a_world;
uniform mat4 u_light_view_proj;
void main() {
  gl_Position = u_light_view_proj * (a_world * vec4(a_position, 1.0));
}
)";

// Writes no colour: the depth comes from the rasteriser. No texture or alpha is read here, so
// whatever is drawn with this program casts the shadow of its whole triangles.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// Vertex ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a triangle whose middle is the whole
// screen, so the draw needs three vertices and no attributes. With z equal to w the depth is
// exactly 1, which passes against a buffer cleared to 1 only if the depth test accepts equal
// values.
const char* const kSkyVertex = R"(#version 330 core
out vec2 v_ndc;
void main() {
  // One triangle covering the screen, from the vertex id alone.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_ndc = p;
  // On the far plane: drawn after the opaque world, only where nothing else is.
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel is taken back to a world point on the far plane, and the direction from the camera to
// it picks the colour. The power 0.6 keeps the horizon band narrow: at a height of 0.1 the sky is
// already a quarter of the way to the zenith. Below the horizon the ground colour is complete at a
// height of -1/3. The power 900 draws the sun's disc and the power 12 the wide glow round it. The
// colours must be linear, and no exposure or tonemapping is applied to them.
const char* const kSkyFragment = "#version 330 core\n" TW_COLOR_FUNCTIONS R"(
in vec2 v_ndc;
uniform mat4 u_inv_view_proj;
uniform vec3 u_camera_pos;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_below;
uniform vec3 u_sun_to;
uniform vec3 u_sun_color;
out vec4 o_color;
void main() {
  vec4 far_point = u_inv_view_proj * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(far_point.xyz / far_point.w - u_camera_pos);
  float h = dir.y;
  vec3 sky = h >= 0.0 ? mix(u_horizon, u_zenith, pow(h, 0.6)) : mix(u_horizon, u_below, clamp(-h * 3.0, 0.0, 1.0));
  float s = max(dot(dir, u_sun_to), 0.0);
  sky += u_sun_color * (pow(s, 900.0) * 3.0 + pow(s, 12.0) * 0.12);
  o_color = vec4(ToSrgb(sky), 1.0);
}
)";

// Positions are in pixels from the top left with y down. On an 800 by 600 screen, (0, 0) becomes
// (-1, 1) and (800, 600) becomes (1, -1), so u_screen must not be zero. The vertex colour stays in
// sRGB here, unlike in the lit vertex shader.
const char* const kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// The u_texture_srgb flag must match the format the texture was uploaded in. A stored 128 in an
// sRGB texture is sampled as about 0.216 and is turned back into 0.502; with the flag wrong, the
// image comes out too dark or too pale. The colour is not multiplied by its alpha here, so that is
// left to the blend function.
const char* const kOverlayFragment = "#version 330 core\n" TW_COLOR_FUNCTIONS R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform bool u_texture_srgb;
out vec4 o_color;
void main() {
  // The interface blends in sRGB, as its artists picked the colours; undo the hardware decode.
  vec4 t = texture(u_texture, v_uv);
  if (u_texture_srgb) t.rgb = ToSrgb(t.rgb);
  o_color = v_color * t;
}
)";

// The kept overlay layer over the frame: pixel for pixel, already premultiplied.
const char* const kLayerFragment = R"(#version 330 core
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = texelFetch(u_texture, ivec2(gl_FragCoord.xy), 0); }
)";

// The overlay's opaque pixels at the near plane, before the world is drawn behind them.
const char* const kMaskVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
uniform vec2 u_screen;
void main() {
  gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, -1.0, 1.0);
}
)";

// The layer is read at the same pixel it covers, without filtering, so it must have the size of
// the target. Only a full alpha of 1 keeps the near-plane depth and hides the world; a pixel at
// 254/255 is discarded because the world still shows through it. There is no colour output, so
// colour writes must be off during this draw.
const char* const kMaskFragment = R"(#version 330 core
uniform sampler2D u_texture;
void main() {
  if (texelFetch(u_texture, ivec2(gl_FragCoord.xy), 0).a < 1.0) discard;
}
)";

#undef TW_COLOR_FUNCTIONS
#undef TW_SHADOW_VARYING

// Works on a copy, so the shared source can be specialised many times. A default variant adds
// nothing and returns the source as it was.
std::string Variant(const char* source, LitVariant v) {
  std::string s(source);
  std::string defines;
  // This flag changes both stages; the ones below are read only by the fragment body and do
  // nothing in a vertex source.
  if (v.cheap) defines += "#define TW_CHEAP\n";
  if (v.soft_shadows) defines += "#define TW_SOFT_SHADOWS\n";
  if (v.textured) defines += "#define TW_TEXTURED\n";
  // With no lights the define is left out, and the loop disappears instead of running zero times.
  // The count must not pass 8, the size of the light uniform arrays.
  if (v.point_lights > 0) defines += "#define TW_POINT_LIGHTS " + std::to_string(v.point_lights) + "\n";
  // GLSL wants the version directive before any other, so the defines go just after its newline:
  // for "#version 330 core" that is position 18. The source must therefore begin with that line.
  s.insert(s.find('\n') + 1, defines);
  return s;
}

}  // namespace tw::engine::glsl
