#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Seeds for the track-list fuzzers: "cue" writes CUE sheets (UTF-8 with a
# byte-order mark, Windows-1252, a FILE per track, unquoted values), "tags" makes a
# short tagged tone in each music format with ffmpeg.
set -euo pipefail
kind="$1" out="$2"
mkdir -p "$out"
case $kind in
    cue)
        printf '\xef\xbb\xbfREM GENRE Rock\r\nPERFORMER "Band"\r\nTITLE "Album"\r\nFILE "a.flac" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE "One"\r\n    INDEX 01 00:00:00\r\n  TRACK 02 AUDIO\r\n    TITLE "Two"\r\n    PERFORMER "Guest"\r\n    INDEX 00 03:40:10\r\n    INDEX 01 03:42:74\r\n' > "$out/seed-utf8.cue"
        printf 'TITLE "Caf\xe9 cr\xe8me"\r\nFILE "D\xe9j\xe0.wav" WAVE\r\nTRACK 01 AUDIO\r\nTITLE "\xdcber"\r\nINDEX 01 00:00:00\r\n' > "$out/seed-cp1252.cue"
        printf 'FILE "01.wav" WAVE\nTRACK 01 AUDIO\nTITLE A\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nINDEX 00 02:00:00\nFILE "02.wav" WAVE\nINDEX 01 00:00:00\nFILE 03.wav WAVE\ntrack 3 audio\ntitle C with spaces\nindex 01 00:00:00\n' > "$out/seed-files.cue"
        ;;
    tags)
        for format in flac mp3 ogg opus m4a wav; do
            codec=()
            case $format in
                ogg) codec=(-c:a libvorbis) ;;
                opus) codec=(-c:a libopus) ;;
                m4a) codec=(-c:a aac) ;;
            esac
            ffmpeg -hide_banner -loglevel error -y -f lavfi -i "sine=frequency=440:duration=0.2" \
                "${codec[@]}" -metadata title="Song" -metadata artist="Band" -metadata album="Album" \
                -metadata album_artist="Band" -metadata track=3/12 -metadata disc=1/2 \
                "$out/seed.$format"
        done
        ;;
esac
