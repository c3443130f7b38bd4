// Builds GStreamer's plugin registry at $GST_REGISTRY and exits. The test
// runner calls it once before the tests: every test has a HOME of its own, so
// without a shared registry each one that plays through GStreamer scans all
// plugins again at its first use (seconds each, many at once on a loaded
// machine), inside the time bounds of whatever it was waiting for.
#include <gst/gst.h>

int main(int argc, char **argv)
{
    gst_init(&argc, &argv);
    return 0;
}
