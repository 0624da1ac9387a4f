#!/usr/bin/env bash
# Makes the small media files the player tests play (committed under
# tests/media, so the tests themselves never need ffmpeg). Re-run by hand
# after changing a recipe: apt-get install ffmpeg, then this script.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$here/tests/media"
mkdir -p "$out"
command -v ffmpeg >/dev/null || { echo "ffmpeg is needed (apt-get install ffmpeg)" >&2; exit 1; }

# Bit-exact output across runs: no encoder tags, no creation times.
ff() { ffmpeg -hide_banner -loglevel error -y -fflags +bitexact "$@"; }

seconds=2
size=160x90   # not square, so a test can tell width from height
video="testsrc2=size=$size:rate=15:duration=$seconds"
tone="sine=frequency=440:sample_rate=22050:duration=$seconds"

ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v libx264 -preset veryfast -pix_fmt yuv420p \
   -c:a aac -b:a 32k -ac 1 -map_metadata -1 -flags:v +bitexact -flags:a +bitexact \
   -movflags +faststart "$out/clip_h264_aac.mp4"
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v libx264 -preset veryfast -pix_fmt yuv420p \
   -c:a aac -b:a 32k -ac 1 -map_metadata -1 -flags:v +bitexact -flags:a +bitexact \
   "$out/clip_h264_aac.mkv"
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v mpeg4 -q:v 8 -c:a libmp3lame -b:a 32k -ac 1 \
   -map_metadata -1 -flags:v +bitexact -flags:a +bitexact "$out/clip_mpeg4_mp3.avi"
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v wmv2 -q:v 8 -c:a wmav2 -b:a 32k -ac 1 \
   -map_metadata -1 -flags:v +bitexact -flags:a +bitexact "$out/clip_wmv2_wma.wmv"
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v libvpx -b:v 100k -c:a libvorbis -ac 1 \
   -map_metadata -1 -flags:v +bitexact -flags:a +bitexact "$out/clip_vp8_vorbis.webm"

# A longer clip for tests that pause, stop or switch while something plays.
ff -f lavfi -i "testsrc2=size=$size:rate=15:duration=6" -f lavfi -i "sine=frequency=330:sample_rate=22050:duration=6" \
   -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 32k -ac 1 -map_metadata -1 \
   -flags:v +bitexact -flags:a +bitexact -movflags +faststart "$out/long_h264_aac.mp4"

# A 20 s clock for seeking: the top 40 rows show the frame number (10 frames
# a second) in binary, eight 20-pixel blocks, lowest bit on the left, white
# for 1; below it the time as text for people. A key frame every 2 s, so a
# seek decodes up to 2 s of frames, as real files make it do.
ff -f lavfi -i "color=c=black:s=$size:r=10:d=20,format=gray,geq=lum='if(lt(Y\,40)\,16+219*mod(floor(N/pow(2\,floor(X/20)))\,2)\,60)',format=yuv420p,drawtext=text='%{pts\:hms}':fontcolor=white:fontsize=14:x=20:y=56" \
   -f lavfi -i "sine=frequency=330:sample_rate=22050:duration=20" -c:v libx264 -preset veryfast -pix_fmt yuv420p \
   -g 20 -keyint_min 20 -sc_threshold 0 -c:a aac -b:a 24k -ac 1 -map_metadata -1 \
   -flags:v +bitexact -flags:a +bitexact -movflags +faststart "$out/clock_h264_aac.mp4"

# Audio only.
ff -f lavfi -i "$tone" -c:a libmp3lame -b:a 32k -ac 1 -map_metadata -1 -flags:a +bitexact "$out/tone.mp3"
ff -f lavfi -i "$tone" -c:a pcm_s16le -ac 1 -ar 11025 -map_metadata -1 -flags:a +bitexact "$out/tone.wav"
ff -f lavfi -i "$tone" -c:a aac -b:a 32k -ac 1 -map_metadata -1 -flags:a +bitexact "$out/tone.m4a"
ff -f lavfi -i "$tone" -c:a libopus -b:a 24k -ac 1 -map_metadata -1 -flags:a +bitexact "$out/tone.opus"
ff -f lavfi -i "$tone" -c:a flac -ac 1 -map_metadata -1 -flags:a +bitexact "$out/tone.flac"
ff -f lavfi -i "$tone" -c:a libvorbis -ac 1 -map_metadata -1 -flags:a +bitexact "$out/tone.ogg"
ff -f lavfi -i "$tone" -c:a aac -b:a 32k -ac 1 -map_metadata -1 -flags:a +bitexact -f adts "$out/tone.aac"

# More containers of the same video: QuickTime and 3GPP. (An MPEG transport
# stream does not start under Wine's media stack, so none is kept.)
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v libx264 -preset veryfast -pix_fmt yuv420p \
   -c:a aac -b:a 32k -ac 1 -map_metadata -1 -flags:v +bitexact -flags:a +bitexact "$out/clip_h264_aac.mov"
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v libx264 -preset veryfast -pix_fmt yuv420p \
   -c:a aac -b:a 32k -ac 1 -map_metadata -1 -flags:v +bitexact -flags:a +bitexact "$out/clip_h264_aac.3gp"

# Files that must fail: empty, and bytes that no demuxer accepts.
: > "$out/empty.mp4"
printf 'this is not a media file\n%.0s' $(seq 1 64) > "$out/corrupt.mp4"

ls -l "$out"
du -ch "$out"/* | tail -n1
