#!/usr/bin/env bash
# Media for the player's integration tests, made with the ffmpeg CLI: a movie
# long enough for saved positions (they count from 300 s) and a live channel.
# Tiny picture and low rates keep them small and quick to make.
set -euo pipefail
out=$1
mkdir -p "$out"
ff=(ffmpeg -hide_banner -loglevel error -y)
venc=(-c:v libx264 -preset ultrafast -g 10 -pix_fmt yuv420p -b:v 40k)
aenc=(-c:a aac -b:a 24k -ac 1)

movie=620
"${ff[@]}" -f lavfi -i "testsrc2=size=160x120:rate=10:duration=$movie" \
  -f lavfi -i "sine=frequency=440:sample_rate=22050:duration=$movie" \
  "${venc[@]}" "${aenc[@]}" -movflags +faststart "$out/movie.mp4.tmp.mp4"
mv "$out/movie.mp4.tmp.mp4" "$out/movie.mp4"
echo $movie > "$out/movie.mp4.duration"

live=90
"${ff[@]}" -f lavfi -i "testsrc2=size=160x120:rate=10:duration=$live" \
  -f lavfi -i "sine=frequency=660:sample_rate=22050:duration=$live" \
  "${venc[@]}" "${aenc[@]}" -f mpegts "$out/channel.ts"
echo $live > "$out/channel.ts.duration"
