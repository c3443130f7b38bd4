#!/usr/bin/env bash
# Makes the demo provider's media with the ffmpeg CLI, once, into a folder:
#   demo/sample_live_1.mp4 .. sample_live_3.mp4, demo/demo_short_1.mp4 .. demo_short_4.mp4
#   hls/master.m3u8 (a master playlist whose media are fragmented MP4)
# demo_short_4.mp4 (the fourth movie and the fourth episode) lasts 8 minutes, so
# that a position past 5 minutes is kept and the detail screens offer to resume;
# the others last under a minute.
# Usage: demo-media.sh DIR [SECONDS]   (DIR is complete when DIR/.complete-v2 exists;
# SECONDS shortens every file but the long one, which is then made smaller, for tests)
set -euo pipefail
out=${1:?usage: demo-media.sh DIR [SECONDS]}
short=${2:-}
segment=4
[[ -n "$short" ]] && segment=1
# v2: the long sample came; older folders are made again.
stamp="$out/.complete-v2"
[[ -f "$stamp" ]] && exit 0

command -v ffmpeg >/dev/null || { echo "demo-media: ffmpeg is missing" >&2; exit 1; }
mkdir -p "$(dirname "$out")"
work=$(mktemp -d "$(dirname "$out")/.demo-media.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/demo" "$work/hls"

font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
# Label drawn on the picture; without the font the pattern alone still plays.
label() {
  local text=$1
  if [[ -f "$font" ]]; then
    printf ",drawtext=fontfile=%s:text='%s':fontsize=36:fontcolor=white:box=1:boxcolor=black@0.6:x=(w-text_w)/2:y=h-80,drawtext=fontfile=%s:text='%%{pts\\:hms}':fontsize=24:fontcolor=white:box=1:boxcolor=black@0.6:x=(w-text_w)/2:y=40" "$font" "$text" "$font"
  fi
}

# Picture size, frame rate, keyframe interval and audio rate of a file; the
# defaults suit the short samples.
size=640x360 rate=25 gop=50 audio_rate=48000 audio_kbps=64
encode() { # source-filter frequency seconds text output [extra args...]
  local src=$1 freq=$2 secs=$3 text=$4 dst=$5
  shift 5
  ffmpeg -nostdin -loglevel error -y \
    -f lavfi -i "${src}=size=${size}:rate=${rate}:duration=${secs}" \
    -f lavfi -i "sine=frequency=${freq}:sample_rate=${audio_rate}:duration=${secs}" \
    -vf "format=yuv420p$(label "$text")" \
    -c:v libx264 -preset veryfast -crf 30 -g "$gop" -keyint_min "$gop" -sc_threshold 0 \
    -c:a aac -b:a "${audio_kbps}k" -shortest "$@" "$dst"
}

step=0
steps=8
progress() {
  step=$((step + 1))
  echo "  [$step/$steps] $1"
}

echo "Making the demo videos with ffmpeg into $out (first run only, about half a minute)..."
sources=(testsrc2 smptebars testsrc)
for i in 1 2 3; do
  progress "Sample Live $i"
  encode "${sources[$((i - 1))]}" $((300 + i * 110)) "${short:-60}" "Sample Live $i" \
    "$work/demo/sample_live_$i.mp4" -movflags +faststart
done
shorts=(smptebars testsrc2 rgbtestsrc)
for i in 1 2 3; do
  progress "Demo Short $i"
  encode "${shorts[$((i - 1))]}" $((500 + i * 70)) "${short:-45}" "Demo Short $i" \
    "$work/demo/demo_short_$i.mp4" -movflags +faststart
done
progress "HLS sample"
encode testsrc2 880 "${short:-40}" "HLS sample" "$work/hls/stream.m3u8" \
  -f hls -hls_time "$segment" -hls_playlist_type vod -hls_segment_type fmp4 \
  -hls_fmp4_init_filename init.mp4 -hls_segment_filename "$work/hls/seg_%03d.m4s" \
  -master_pl_name master.m3u8
# The long one: a still pattern and its running time at a low frame rate and
# bit rate keep it small (about 3 MB); for tests, smaller still, but as long.
progress "Demo Short 4 (8 minutes)"
if [[ -n "$short" ]]; then
  size=320x180 rate=5 gop=10 audio_rate=16000 audio_kbps=16
else
  size=640x360 rate=10 gop=20 audio_rate=48000 audio_kbps=32
fi
encode smptebars 780 480 "Demo Short 4" "$work/demo/demo_short_4.mp4" -ac 1 -crf 32 -movflags +faststart

touch "$work/.complete-v2"
rm -rf "$out"
mv "$work" "$out"
trap - EXIT
echo "Demo videos ready ($(du -sh "$out" | cut -f1))."
