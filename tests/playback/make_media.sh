#!/usr/bin/env bash
# Makes the small media the engine tests play: a coloured test picture with a
# tone, as MPEG-TS, HLS, MP4, an MKV with two audio languages and a
# subtitle track, and a picture that shows its own time (MP4, MPEG-TS, MKV).
# Each file has a sidecar <file>.duration (seconds).
set -euo pipefail
out=$1
mkdir -p "$out/hls"
ff=(ffmpeg -hide_banner -loglevel error -y)
dur=12
v=(-f lavfi -i "testsrc2=size=320x240:rate=25:duration=$dur")
a=(-f lavfi -i "sine=frequency=440:sample_rate=44100:duration=$dur")
venc=(-c:v libx264 -preset ultrafast -tune zerolatency -g 25 -pix_fmt yuv420p -b:v 300k)
aenc=(-c:a aac -b:a 64k)

"${ff[@]}" "${v[@]}" "${a[@]}" "${venc[@]}" "${aenc[@]}" -f mpegts "$out/clip.ts"
"${ff[@]}" -i "$out/clip.ts" -c copy -f hls -hls_time 2 -hls_list_size 0 -hls_playlist_type vod \
  -hls_segment_filename "$out/hls/seg%02d.ts" "$out/hls/index.m3u8"
"${ff[@]}" -i "$out/clip.ts" -c copy -movflags +faststart "$out/clip.mp4"
# A 40-second stream for live pacing.
"${ff[@]}" -f lavfi -i "testsrc2=size=320x240:rate=25:duration=40" -f lavfi -i "sine=frequency=440:duration=40" \
  "${venc[@]}" "${aenc[@]}" -f mpegts "$out/live.ts"

cat > "$out/subs.srt" <<'SRT'
1
00:00:00,500 --> 00:00:11,000
Hello
SRT
"${ff[@]}" "${v[@]}" "${a[@]}" -f lavfi -i "sine=frequency=660:sample_rate=44100:duration=$dur" -i "$out/subs.srt" \
  -map 0:v -map 1:a -map 2:a -map 3:s "${venc[@]}" "${aenc[@]}" -c:s srt \
  -metadata:s:a:0 language=spa -metadata:s:a:0 title="Principal" \
  -metadata:s:a:1 language=eng -metadata:s:a:1 title="Second" \
  -metadata:s:s:0 language=fre -metadata:s:s:0 title="Sous-titres" \
  "$out/tracks.mkv"

# A picture that tells its own time: a white bar 8 px wide whose left edge
# stands at 25 px per second of media, on black, with a tone.
"${ff[@]}" -f lavfi -i "color=c=black:s=320x240:r=25:d=$dur[bg];color=c=white:s=8x240:r=25:d=$dur[bar];[bg][bar]overlay=x='t*25':y=0:shortest=1" \
  "${a[@]}" "${venc[@]}" "${aenc[@]}" -movflags +faststart "$out/clock.mp4"
"${ff[@]}" -i "$out/clock.mp4" -c copy -f mpegts "$out/clock.ts"
"${ff[@]}" -i "$out/clock.mp4" -c copy "$out/clock.mkv"

for f in clip.ts clip.mp4 tracks.mkv clock.mp4 clock.ts clock.mkv; do echo $dur > "$out/$f.duration"; done
echo 40 > "$out/live.ts.duration"
