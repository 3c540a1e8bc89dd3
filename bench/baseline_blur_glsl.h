// The blur-based fragment program written straight from its formulas, for murkviewd's
// lookup layout: two Gaussian evaluations and a lookup and colour-map fetch for each
// of the 108 radius^2 samples of every pixel. The frame-rate benchmark times it and
// compares our frames with its frames; nothing else uses it.
#pragma once

namespace bench {

inline constexpr char baseline_blur_glsl[] = R"glsl(
#define M_PI 3.14159

uniform sampler2D lookup;
uniform sampler1D colormap;
uniform vec2 slice_size;
uniform int blur_radius;
uniform int field;
uniform int ufield;
uniform bool reverse;

float gaussian(float x, float sigma)
{
    return exp(-x * x / (2.0 * sigma * sigma)) / (sigma * sqrt(2.0 * M_PI));
}

float blur_intensity(float u)
{
    if (reverse)
        return u;
    return 1.0 - u;
}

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
            float values[4];
            values[0] = texel.r;
            values[1] = texel.g;
            values[2] = texel.b;
            values[3] = texel.a;
            blurred_color += contribution * texture1D(colormap, values[field]);
            sum += contribution;
        }
    }
    return blurred_color / sum;
}

void main()
{
    vec4 texel = texture2D(lookup, gl_TexCoord[0].st);
    float values[4];
    values[0] = texel.r;
    values[1] = texel.g;
    values[2] = texel.b;
    values[3] = texel.a;
    vec4 color = texture1D(colormap, values[field]);
    vec4 blur_color = blur_pixel(blur_radius, gl_TexCoord[0].st);
    float intensity = blur_intensity(values[ufield]);
    gl_FragColor = (1.0 - intensity) * color + intensity * blur_color;
}
)glsl";

}  // namespace bench
