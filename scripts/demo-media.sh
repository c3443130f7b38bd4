#!/usr/bin/env bash
# Makes the demo provider's media with the ffmpeg CLI, once, into a folder:
#   demo/sample_live_1.mp4 .. sample_live_3.mp4, demo/demo_short_1.mp4 .. demo_short_4.mp4
#   hls/master.m3u8 (a master playlist whose media are fragmented MP4)
# Usage: demo-media.sh DIR [SECONDS]   (DIR is complete when DIR/.complete-v1 exists;
# SECONDS shortens every file, for tests)
set -euo pipefail
out=${1:?usage: demo-media.sh DIR [SECONDS]}
short=${2:-}
segment=4
[[ -n "$short" ]] && segment=1
stamp="$out/.complete-v1"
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

encode() { # source-filter frequency seconds text output [extra args...]
  local src=$1 freq=$2 secs=$3 text=$4 dst=$5
  shift 5
  ffmpeg -nostdin -loglevel error -y \
    -f lavfi -i "${src}=size=640x360:rate=25:duration=${secs}" \
    -f lavfi -i "sine=frequency=${freq}:sample_rate=48000:duration=${secs}" \
    -vf "format=yuv420p$(label "$text")" \
    -c:v libx264 -preset veryfast -crf 30 -g 50 -keyint_min 50 -sc_threshold 0 \
    -c:a aac -b:a 64k -shortest "$@" "$dst"
}

sources=(testsrc2 smptebars testsrc)
for i in 1 2 3; do
  encode "${sources[$((i - 1))]}" $((300 + i * 110)) "${short:-60}" "Sample Live $i" \
    "$work/demo/sample_live_$i.mp4" -movflags +faststart
done
shorts=(smptebars testsrc2 rgbtestsrc testsrc)
for i in 1 2 3 4; do
  encode "${shorts[$((i - 1))]}" $((500 + i * 70)) "${short:-45}" "Demo Short $i" \
    "$work/demo/demo_short_$i.mp4" -movflags +faststart
done
encode testsrc2 880 "${short:-40}" "HLS sample" "$work/hls/stream.m3u8" \
  -f hls -hls_time "$segment" -hls_playlist_type vod -hls_segment_type fmp4 \
  -hls_fmp4_init_filename init.mp4 -hls_segment_filename "$work/hls/seg_%03d.m4s" \
  -master_pl_name master.m3u8

touch "$work/.complete-v1"
rm -rf "$out"
mv "$work" "$out"
trap - EXIT
