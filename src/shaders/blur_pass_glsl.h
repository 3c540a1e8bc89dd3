// The fragment text of the blur cache's two Gaussian passes.
#pragma once

namespace glsl {

// One Gaussian pass over a texture of lattice points, along s or along t. Each output
// pixel is a lattice point (window coordinates count points over the whole lattice); its samples
// lie `sample_stride` source points apart and clamp to the first and last source point, as the
// lookup clamps to its edge texels. Normalised by the sum of its weights, so the second pass
// averages averages.
inline constexpr char blur_pass_main_glsl[] = R"glsl(
// Source lattice points, one per texel, read at texel centres
uniform sampler2D source;
// Source size in texels
uniform vec2 source_size;
// Direction of the pass: (1, 0) along s, (0, 1) along t
uniform vec2 along;
// Where the source texture starts, in fine points: a band of rows starts above 0
uniform vec2 source_origin;
// Source index of output point i along the pass: i * lattice_step + lattice_first
uniform float lattice_step;
uniform float lattice_first;
// Source points per blur step, and the last source index along the pass
uniform float sample_stride;
uniform float last_index;
// The blur loop runs over [-half_steps, half_steps) with standard deviation sigma
uniform int half_steps;
uniform float sigma;

// Main function of the fragment shader: the weighted mean of the samples
void main()
{
    vec2 across = vec2(1.0) - along;
    vec2 point = floor(gl_FragCoord.xy);
    float centre = dot(point, along) * lattice_step + lattice_first;
    vec2 fixed_part = dot(point, across) * across;
    int first;
    int end;
    blur_step_range(half_steps, sigma, first, end);
    vec4 sum_color = vec4(0.0);
    float sum = 0.0;
    for (int chunk = first; chunk < end; chunk += walk_chunk) {
        gaussian_walk walk = start_gaussian_walk(chunk, 1, sigma);
        int chunk_stop = chunk_end(chunk, 1, end);
        for (int k = chunk; k < chunk_stop; ++k) {
            float weight = next_weight(walk);
            float index = clamp(centre + float(k) * sample_stride, 0.0, last_index);
            vec2 texel = fixed_part + index * along - source_origin;
            sum_color += weight * texture2D(source, (texel + 0.5) / source_size);
            sum += weight;
        }
    }
    gl_FragColor = sum_color / sum;
}
)glsl";

}  // namespace glsl
