// murkviewd's slice fragment texts: a lookup texel holds up to four properties,
// `field` picks the one shown in colour and `ufield` the one used as uncertainty.
#include "core/viewer_state.h"
#include "shaders/slice_texts.h"

namespace {

constexpr char property_lookup_access[] = R"glsl(
// Property lookup: channels R, G, B, A hold properties 0 to 3 of the cell
uniform sampler2D lookup;
// Property shown in colour
uniform int field;
// Property used as uncertainty
uniform int ufield;

float property_value(vec4 texel, int index)
{
    float values[4];
    values[0] = texel.r;
    values[1] = texel.g;
    values[2] = texel.b;
    values[3] = texel.a;
    return values[index];
}

float color_value(vec4 texel)
{
    return property_value(texel, field);
}

float uncertainty_value(vec4 texel)
{
    return property_value(texel, ufield);
}
)glsl";

using texts = glsl::slice_texts<property_lookup_access>;

}  // namespace

const char* primary_shader_source = texts::primary.data();
const char* texture_shader_source = texts::texture.data();
const char* blur_shader_source = texts::blur.data();
