#!/usr/bin/env bash
# Makes the small media files the player tests play (committed under
# tests/media, so the tests themselves never need ffmpeg). Re-run by hand
# after changing a recipe: apt-get install ffmpeg, then this script.
set -euo pipefail
# With --bench DIR [SECONDS] it writes the playback benchmark's clips into DIR
# instead (large: never committed; bench/player/run.sh makes them).
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$here/tests/media"
command -v ffmpeg >/dev/null || { echo "ffmpeg is needed (apt-get install ffmpeg)" >&2; exit 1; }

# Bit-exact output across runs: no encoder tags, no creation times.
ff() { ffmpeg -hide_banner -loglevel error -y -fflags +bitexact "$@"; }

seconds=2

# A filter graph that writes each frame's number (12 bits, lowest first, a
# white block for a set bit) into a strip one eighth of the picture high
# along the top of input 0: frame_counter_filter WIDTH HEIGHT RATE.
frame_counter_filter() {
  local width=$1 height=$2 rate=$3
  local strip=$(( height / 16 * 2 ))  # even: the chroma planes are half height
  echo "color=black:size=12x1:rate=$rate,format=gray,geq=lum='if(bitand(N\,pow(2\,X))\,255\,0)',"\
"scale=$width:$strip:flags=neighbor,format=yuv420p[code];[0:v][code]overlay=0:0:shortest=1[v]"
}
if [ "${1:-}" = "--bench" ]; then
  dir="${2:?--bench needs a folder}"
  length="${3:-20}"
  mkdir -p "$dir"
  # name width height rate encoder-options
  while read -r name width height rate codec; do
    file="$dir/$name"
    [ -s "$file" ] && continue
    case "$codec" in
      h264) options="-c:v libx264 -preset veryfast -crf 20 -pix_fmt yuv420p -c:a aac -b:a 96k" ;;
      hevc) options="-c:v libx265 -preset ultrafast -crf 24 -pix_fmt yuv420p -tag:v hvc1 -x265-params log-level=error -c:a aac -b:a 96k" ;;
      vp9)  options="-c:v libvpx-vp9 -deadline realtime -cpu-used 8 -b:v 4M -pix_fmt yuv420p -c:a libopus -b:a 96k" ;;
    esac
    echo "making $name" >&2
    # shellcheck disable=SC2086
    ff -nostdin -f lavfi -i "testsrc2=size=${width}x${height}:rate=$rate:duration=$length" \
       -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=$length" \
       -filter_complex "$(frame_counter_filter "$width" "$height" "$rate")" -map "[v]" -map 1:a $options "$file"
  done <<'CLIPS'
h264_360p30.mp4 640 360 30 h264
h264_720p30.mp4 1280 720 30 h264
h264_1080p30.mp4 1920 1080 30 h264
h264_1080p60.mp4 1920 1080 60 h264
h264_2160p30.mp4 3840 2160 30 h264
hevc_1080p30.mp4 1920 1080 30 hevc
vp9_1080p30.webm 1920 1080 30 vp9
CLIPS
  exit 0
fi
mkdir -p "$out"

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

# The picture's shape: a sample aspect ratio that is not square, and a
# phone's rotation tag (clockwise degrees to turn the picture upright).
ff -f lavfi -i "testsrc2=size=180x144:rate=15:duration=1" -vf setsar=64/45 -c:v libx264 -preset veryfast \
   -pix_fmt yuv420p -an -map_metadata -1 -flags:v +bitexact "$out/shape_sar64x45.mp4"
ff -f lavfi -i "testsrc2=size=$size:rate=15:duration=1" -c:v libx264 -preset veryfast -pix_fmt yuv420p -an \
   -map_metadata -1 -flags:v +bitexact "$out/shape_upright.mp4"
for turn in 90 180 270; do
  # The tag is written on a copy (the encoder's run drops it), and this
  # ffmpeg counts it counter-clockwise: rotate=270 gives the matrix of a
  # phone's portrait video (turn 90 clockwise; ffprobe says -90).
  ff -i "$out/shape_upright.mp4" -c copy -map_metadata -1 -metadata:s:v:0 rotate=$(( (360 - turn) % 360 )) \
     "$out/shape_rotate$turn.mp4"
done
rm "$out/shape_upright.mp4"

# Each frame carries its number as a bar code along the top (see
# frame_counter_filter): the first picture on screen can be read back.
ff -f lavfi -i "testsrc2=size=$size:rate=15:duration=$seconds" -f lavfi -i "$tone" \
   -filter_complex "$(frame_counter_filter 160 90 15)" -map "[v]" -map 1:a -c:v libx264 -preset veryfast -qp 10 \
   -pix_fmt yuv420p -c:a aac -b:a 32k -ac 1 -map_metadata -1 -flags:v +bitexact -flags:a +bitexact \
   -movflags +faststart "$out/frames_h264_aac.mp4"

# Files Wine 8's media stack cannot play whole (see platform/player/README.md):
# MPEG-TS, a subtitle track in MKV or MP4, H.264 in FLV (sound only).
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 32k \
   -ac 1 -map_metadata -1 "$out/wine_h264_aac.ts"
printf '1\n00:00:00,000 --> 00:00:01,000\nhello\n' > "$out/subtitle.srt"
ff -f lavfi -i "$video" -f lavfi -i "$tone" -i "$out/subtitle.srt" -map 0 -map 1 -map 2 -c:v libx264 -preset veryfast \
   -pix_fmt yuv420p -c:a aac -b:a 32k -ac 1 -c:s srt -map_metadata -1 "$out/wine_subtitles.mkv"
ff -f lavfi -i "$video" -f lavfi -i "$tone" -i "$out/subtitle.srt" -map 0 -map 1 -map 2 -c:v libx264 -preset veryfast \
   -pix_fmt yuv420p -c:a aac -b:a 32k -ac 1 -c:s mov_text -map_metadata -1 "$out/wine_subtitles.mp4"
rm "$out/subtitle.srt"
ff -f lavfi -i "$video" -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=$seconds" -c:v libx264 \
   -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 32k -ac 1 -map_metadata -1 "$out/wine_h264_aac.flv"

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
