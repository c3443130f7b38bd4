#version 440
// A source drawn where it is painted, keeping what lies inside both its frame
// and a rounded rectangle of the item's size (with a one-pixel soft edge). A
// layer's source fills the item: frame and painted are then the whole item.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 boxSize;
    float radius;
    // x, y, width, height in the item: where the picture may show, and where
    // it is painted (past the frame when cropped).
    vec4 frame;
    vec4 painted;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 p = qt_TexCoord0 * boxSize;
    vec2 centre = boxSize * 0.5;
    float r = min(radius, min(centre.x, centre.y));
    vec2 q = abs(p - centre) - (centre - vec2(r));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    vec2 inFrame = step(frame.xy, p) * step(p, frame.xy + frame.zw);
    vec2 uv = (p - painted.xy) / max(painted.zw, vec2(1.0));
    vec2 onPicture = step(vec2(0.0), uv) * step(uv, vec2(1.0));
    float keep = coverage * inFrame.x * inFrame.y * onPicture.x * onPicture.y;
    fragColor = texture(source, clamp(uv, 0.0, 1.0)) * (keep * qt_Opacity);
}
