// GLSL pieces of the three slice fragment programs (plain colour, texture-based,
// blur-based), shared by both program editions.
//
// An edition builds its three slice texts with glsl::slice_texts<its lookup access
// piece> (shaders/slice_texts.h), which puts the access piece first. That piece
// declares `uniform sampler2D lookup;` and the uniforms that select lookup values,
// and defines
//   float color_value(vec4 texel)        the value looked up in the colour map
//   float uncertainty_value(vec4 texel)  the value that weights the pattern or the blur
// Everything else (colour map, intensities, Gaussian, blur loops, blending) lives here.
#pragma once

namespace glsl {

inline constexpr char slice_common_glsl[] = R"glsl(
// Colour map of the slice
uniform sampler1D colormap;

// Colour of a lookup texel: its colour value through the colour map
vec4 mapped_color(vec4 texel)
{
    return texture1D(colormap, color_value(texel));
}
)glsl";

inline constexpr char primary_main_glsl[] = R"glsl(
// Main function of the fragment shader: the plain colour
void main()
{
    gl_FragColor = mapped_color(texture2D(lookup, gl_TexCoord[0].st));
}
)glsl";

inline constexpr char texture_main_glsl[] = R"glsl(
// Canvas pattern, repeated over the slice through texture coordinate set 1
uniform sampler2D texture_pattern;
// Pattern strength at full uncertainty
uniform float max_intensity;
// Reversed mapping from uncertainty to pattern strength
uniform bool reverse;

// Pattern strength for an uncertainty value: grows with it unless reversed
float texture_intensity(float u)
{
    if (reverse)
        return 1.0 - u;
    return u;
}

// Main function of the fragment shader: the pattern's alpha weights the blend,
// the colour map's alpha is kept
void main()
{
    vec4 texel = texture2D(lookup, gl_TexCoord[0].st);
    vec4 color = mapped_color(texel);
    vec4 tex_color = texture2D(texture_pattern, gl_TexCoord[1].st);
    float intensity = max_intensity * tex_color.a * texture_intensity(uncertainty_value(texel));
    gl_FragColor.rgb = (1.0 - intensity) * color.rgb + intensity * tex_color.rgb;
    gl_FragColor.a = color.a;
}
)glsl";

inline constexpr char blur_main_glsl[] = R"glsl(
#define M_PI 3.14159

// Slice size in lookup texels (U, V)
uniform vec2 slice_size;
// Blur radius: standard deviation of the Gaussian, in steps of a third of a texel
uniform int blur_radius;
// Reversed mapping from uncertainty to blur strength
uniform bool reverse;

// Normal density with mean 0
float gaussian(float x, float sigma)
{
    return exp(-x * x / (2.0 * sigma * sigma)) / (sigma * sqrt(2.0 * M_PI));
}

// Blur strength for an uncertainty value: falls as it grows unless reversed
float blur_intensity(float u)
{
    if (reverse)
        return u;
    return 1.0 - u;
}

// Gaussian-weighted mean colour around coords, three samples per texel;
// it reaches 3 * radius texels along s but only radius texels along t
vec4 blur_pixel(int radius, vec2 coords)
{
    float sum = 0.0;
    vec4 blurred_color = vec4(0.0);
    int nb_samples = 3;
    vec2 offset = vec2(1.0) / (float(nb_samples) * slice_size);
    for (int k = -3 * nb_samples * radius; k < 3 * nb_samples * radius; ++k) {
        for (int l = -3 * radius; l < 3 * radius; ++l) {
            float contribution = gaussian(float(k), float(radius)) * gaussian(float(l), float(radius));
            vec4 texel = texture2D(lookup, coords + vec2(float(k), float(l)) * offset);
            blurred_color += contribution * mapped_color(texel);
            sum += contribution;
        }
    }
    return blurred_color / sum;
}

// Main function of the fragment shader: sharp and blurred colour blended on all
// four channels
void main()
{
    vec4 texel = texture2D(lookup, gl_TexCoord[0].st);
    vec4 color = mapped_color(texel);
    vec4 blur_color = blur_pixel(blur_radius, gl_TexCoord[0].st);
    float intensity = blur_intensity(uncertainty_value(texel));
    gl_FragColor = (1.0 - intensity) * color + intensity * blur_color;
}
)glsl";

}  // namespace glsl
