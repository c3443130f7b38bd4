#version 440
// One pass of a gaussian blur along `texelStep` (one pixel in texture
// coordinates, across or down); a pass each way blurs in both directions.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 texelStep;
    float sigma;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 sum = vec4(0.0);
    float total = 0.0;
    // Three sigmas each side cover the blur of radius 6 and less.
    for (int i = -9; i <= 9; ++i) {
        float x = float(i);
        float w = exp(-(x * x) / (2.0 * sigma * sigma));
        sum += texture(source, qt_TexCoord0 + texelStep * x) * w;
        total += w;
    }
    fragColor = sum / total * qt_Opacity;
}
