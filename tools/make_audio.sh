#!/usr/bin/env bash
# Moto Garage sounds: synthesised with sox, voices with espeak-ng.
# Writes small mono 22050 Hz .ogg files into data/audio/.  Re-runnable; sox is
# run with -R (repeatable noise) so the results are the same on every run.
#
#   bash tools/make_audio.sh
#
# Needs: sox (with ogg/vorbis support) and espeak-ng.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/data/audio"
mkdir -p "$OUT"

for tool in sox espeak-ng; do
    command -v "$tool" >/dev/null 2>&1 || { echo "make_audio: $tool is missing" >&2; exit 1; }
done

TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

RATE=22050
SOX=(sox -R -V1)
GEN=("${SOX[@]}" -n -r "$RATE" -c 1 -b 16)   # generator prefix: sox -n out.wav synth ...

# enc IN.wav NAME [extra effects...]: final mono ogg (vorbis quality
# $QUALITY, default 3: small files)
enc() {
    local in="$1" name="$2"; shift 2
    "${SOX[@]}" "$in" -r "$RATE" -c 1 -C "${QUALITY:-3}" "$OUT/$name.ogg" "$@"
}

# ------------------------------------------------------------------ music
# A bouncy 20 s loop in C major: plucked melody, soft triangle bass and a
# quiet off-beat tick.  120 bpm, eighth notes of 0.25 s, 10 bars.
# Notes are semitones from A4 (sox's %N syntax); R is a rest.
declare -A NOTE=(
    [G2]=-26 [C3]=-21 [D3]=-19 [E3]=-17 [F3]=-16 [G3]=-14 [A3]=-12
    [B4]=2 [C5]=3 [D5]=5 [E5]=7 [F5]=8 [G5]=10 [A5]=12 [B5]=14 [C6]=15
)
EIGHTH=0.25

MELODY="C5:1 E5:1 G5:1 E5:1 A5:2 G5:2  F5:1 E5:1 D5:1 E5:1 C5:4
        C5:1 E5:1 G5:1 E5:1 A5:2 G5:2  F5:1 A5:1 G5:1 F5:1 E5:2 D5:2
        F5:1 F5:1 A5:1 F5:1 E5:1 E5:1 G5:1 E5:1  D5:1 D5:1 F5:1 D5:1 G5:2 B4:2
        F5:1 F5:1 A5:1 F5:1 E5:1 E5:1 G5:1 E5:1  D5:1 E5:1 F5:1 D5:1 G5:4
        C5:1 E5:1 G5:1 E5:1 A5:2 G5:2  F5:1 E5:1 D5:1 B4:1 C5:2 R:2"
BASS="C3:4 G3:4  F3:4 C3:4  C3:4 G3:4  F3:4 G3:4  F3:4 C3:4
      G3:4 G2:4  F3:4 C3:4  G3:4 G2:4  C3:4 G3:4  G3:4 C3:4"

# render_line "NOTES" PREFIX VOICE: one wav per note, then joined
render_line() {
    local notes="$1" prefix="$2" voice="$3" i=0 list=() tok name len dur
    for tok in $notes; do
        name="${tok%%:*}"; len="${tok##*:}"
        dur=$(awk -v n="$len" -v e="$EIGHTH" 'BEGIN { printf "%.3f", n * e }')
        local f="$TMP/${prefix}_$(printf '%03d' "$i").wav"
        if [[ "$name" == R ]]; then
            "${GEN[@]}" "$f" trim 0 "$dur"
        elif [[ "$voice" == lead ]]; then
            "${GEN[@]}" "$f" synth "$dur" pluck "%${NOTE[$name]}" synth "$dur" sine mix "%$((NOTE[$name] + 12))" \
                gain -3 fade q 0.005 "$dur" 0.06
        else
            "${GEN[@]}" "$f" synth "$dur" triangle "%${NOTE[$name]}" \
                fade q 0.01 "$dur" 0.25 lowpass 600 gain -6
        fi
        list+=("$f"); i=$((i + 1))
    done
    "${SOX[@]}" "${list[@]}" "$TMP/${prefix}.wav"
}
render_line "$MELODY" mel lead
render_line "$BASS" bass bass
# off-beat tick: one beat = 0.25 s rest + a 0.03 s tick + rest, repeated 40 times
"${GEN[@]}" "$TMP/tick1.wav" synth 0.03 whitenoise highpass 6000 fade q 0.002 0.03 0.025 gain -14
"${SOX[@]}" -n -r "$RATE" -c 1 -b 16 "$TMP/rest.wav" trim 0 0.25
"${SOX[@]}" "$TMP/rest.wav" "$TMP/tick1.wav" "$TMP/beat.wav" pad 0 0.22
"${SOX[@]}" "$TMP/beat.wav" "$TMP/ticks.wav" repeat 39
"${SOX[@]}" -m -v 1 "$TMP/mel.wav" -v 0.8 "$TMP/bass.wav" -v 0.7 "$TMP/ticks.wav" "$TMP/music.wav" trim 0 20
QUALITY=2 enc "$TMP/music.wav" Music norm -12

# ------------------------------------------------------------------ praise
# Short friendly praise in a bright voice, lifted a little and tidied.
PRAISE=("Great!" "Well done!" "Super!" "Awesome!" "You did it!" "Fantastic!" "Good job!")
for i in "${!PRAISE[@]}"; do
    n=$((i + 1))
    espeak-ng -v en-us+f4 -s 150 -p 70 -a 180 -w "$TMP/praise$n.wav" "${PRAISE[$i]}"
    "${SOX[@]}" "$TMP/praise$n.wav" "$TMP/praise${n}t.wav" \
        silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse
    enc "$TMP/praise${n}t.wav" "Front$n" \
        pitch 120 highpass 120 norm -1 fade q 0.01 -0 0.08 pad 0.02 0.05
done

# ------------------------------------------------------------------ task jingles (< 1 s)
# note SEMITONE DUR FILE: a bright bell-like note
note() {
    "${GEN[@]}" "$3" synth "$2" sine "%$1" synth "$2" sine mix "%$(($1 + 12))" synth "$2" pluck mix "%$1" \
        fade q 0.003 "$2" "$(awk -v d="$2" 'BEGIN { printf "%.3f", d * 0.8 }')"
}
note 15 0.12 "$TMP/t1a.wav"; note 22 0.35 "$TMP/t1b.wav"
"${SOX[@]}" "$TMP/t1a.wav" "$TMP/t1b.wav" "$TMP/task1.wav"
enc "$TMP/task1.wav" Task1 norm -3

note 15 0.08 "$TMP/t2a.wav"; note 19 0.08 "$TMP/t2b.wav"; note 22 0.08 "$TMP/t2c.wav"; note 27 0.4 "$TMP/t2d.wav"
"${SOX[@]}" "$TMP/t2a.wav" "$TMP/t2b.wav" "$TMP/t2c.wav" "$TMP/t2d.wav" "$TMP/task2.wav"
enc "$TMP/task2.wav" Task2 norm -3

"${GEN[@]}" "$TMP/task3.wav" synth 0.7 sine 1318.5 synth 0.7 sine mix 2637 synth 0.7 sine mix 3956 \
    fade q 0.002 0.7 0.65
enc "$TMP/task3.wav" Task3 norm -4

"${GEN[@]}" "$TMP/t4a.wav" synth 0.28 sine 700/2100 fade q 0.01 0.28 0.05 gain -4
note 27 0.45 "$TMP/t4b.wav"
"${SOX[@]}" "$TMP/t4a.wav" "$TMP/t4b.wav" "$TMP/task4.wav"
enc "$TMP/task4.wav" Task4 norm -3

"${GEN[@]}" "$TMP/t5a.wav" synth 0.16 pluck %10 synth 0.16 pluck mix %14 synth 0.16 pluck mix %17 fade q 0.003 0.16 0.04
"${GEN[@]}" "$TMP/t5b.wav" synth 0.55 pluck %15 synth 0.55 pluck mix %19 synth 0.55 pluck mix %22 synth 0.55 sine mix %27 \
    fade q 0.003 0.55 0.4
"${SOX[@]}" "$TMP/t5a.wav" "$TMP/t5b.wav" "$TMP/task5.wav"
enc "$TMP/task5.wav" Task5 norm -3

# ------------------------------------------------------------------ interface
"${GEN[@]}" "$TMP/bdown.wav" synth 0.07 sine 620/380 fade q 0.003 0.07 0.04
enc "$TMP/bdown.wav" ButtonDown norm -4

"${GEN[@]}" "$TMP/bup.wav" synth 0.08 sine 480/820 fade q 0.003 0.08 0.05
enc "$TMP/bup.wav" ButtonUp norm -4

"${GEN[@]}" "$TMP/bclick.wav" synth 0.045 square 1400 synth 0.045 whitenoise mix fade q 0.001 0.045 0.04 lowpass 5000
enc "$TMP/bclick.wav" ButtonClick norm -6

"${GEN[@]}" "$TMP/whoosh.wav" synth 0.6 pinknoise band 1400 1200 fade q 0.3 0.6 0.3 flanger 0 2 0 71 0.5
enc "$TMP/whoosh.wav" Whoosh norm -4

# a gentle "not this one yet": two soft low notes, falling
"${GEN[@]}" "$TMP/ny1.wav" synth 0.12 sine 392 fade q 0.01 0.12 0.06
"${GEN[@]}" "$TMP/ny2.wav" synth 0.2 sine 330 fade q 0.01 0.2 0.14
"${SOX[@]}" "$TMP/ny1.wav" "$TMP/ny2.wav" "$TMP/notyet.wav"
enc "$TMP/notyet.wav" NotYet norm -9

# ------------------------------------------------------------------ workshop
"${GEN[@]}" "$TMP/snap1.wav" synth 0.04 whitenoise highpass 2500 fade q 0.001 0.04 0.035
"${GEN[@]}" "$TMP/snap2.wav" synth 0.09 sine 220/110 fade q 0.001 0.09 0.08
"${SOX[@]}" -m "$TMP/snap1.wav" "$TMP/snap2.wav" "$TMP/snap.wav"
enc "$TMP/snap.wav" Snap norm -2

# ratchet wrench: eight little clicks
"${GEN[@]}" "$TMP/rclick.wav" synth 0.014 whitenoise band 3200 1500 fade q 0.001 0.014 0.012
"${SOX[@]}" "$TMP/rclick.wav" "$TMP/rclick_p.wav" pad 0 0.05
"${SOX[@]}" "$TMP/rclick_p.wav" "$TMP/wranch.wav" repeat 7
enc "$TMP/wranch.wav" Wranch norm -3

"${GEN[@]}" "$TMP/drill1.wav" synth 1.2 sawtooth 150/240 lowpass 2200 tremolo 40 35
"${GEN[@]}" "$TMP/drill2.wav" synth 1.2 whitenoise band 2500 1800 gain -12
"${SOX[@]}" -m "$TMP/drill1.wav" "$TMP/drill2.wav" "$TMP/drill.wav" fade q 0.05 1.2 0.2
enc "$TMP/drill.wav" Drill norm -5

# hammer: three knocks
"${GEN[@]}" "$TMP/knock1.wav" synth 0.16 sine 190/120 fade q 0.001 0.16 0.15
"${GEN[@]}" "$TMP/knock2.wav" synth 0.02 whitenoise lowpass 3000 fade q 0.001 0.02 0.018
"${SOX[@]}" -m "$TMP/knock1.wav" "$TMP/knock2.wav" "$TMP/knock.wav" pad 0 0.14
"${SOX[@]}" "$TMP/knock.wav" "$TMP/hammer.wav" repeat 2
enc "$TMP/hammer.wav" Hammer norm -2

# bike engine: idle, rev up, settle back (about 2 s)
"${GEN[@]}" "$TMP/eng1.wav" synth 0.35 sawtooth 55
"${GEN[@]}" "$TMP/eng2.wav" synth 0.75 sawtooth 55/150
"${GEN[@]}" "$TMP/eng3.wav" synth 0.9 sawtooth 150/65
"${SOX[@]}" "$TMP/eng1.wav" "$TMP/eng2.wav" "$TMP/eng3.wav" "$TMP/eng.wav" \
    tremolo 28 55 overdrive 12 lowpass 1400 highpass 40 fade q 0.08 2.0 0.3
enc "$TMP/eng.wav" Engine norm -4

# crane: a low motor whirr with a slow wobble
"${GEN[@]}" "$TMP/crane1.wav" synth 1.6 sawtooth 95 synth 1.6 sine mix 190 lowpass 900 tremolo 7 30
"${GEN[@]}" "$TMP/crane2.wav" synth 1.6 brownnoise lowpass 500 gain -10
"${SOX[@]}" -m "$TMP/crane1.wav" "$TMP/crane2.wav" "$TMP/crane.wav" fade q 0.25 1.6 0.35
enc "$TMP/crane.wav" Crane norm -5

# truck: a diesel rumble pulling away, with a friendly double honk (3 s)
"${GEN[@]}" "$TMP/truck1.wav" synth 3.0 sawtooth 42/58 synth 3.0 square mix 84/116 tremolo 11 60 lowpass 700
"${GEN[@]}" "$TMP/truck2.wav" synth 3.0 brownnoise lowpass 350 gain -8
"${GEN[@]}" "$TMP/honk1.wav" synth 0.22 square 392 synth 0.22 square mix 494 lowpass 2500 fade q 0.02 0.22 0.05
"${GEN[@]}" "$TMP/gap.wav" trim 0 0.12
"${GEN[@]}" "$TMP/lead.wav" trim 0 0.3
"${SOX[@]}" "$TMP/lead.wav" "$TMP/honk1.wav" "$TMP/gap.wav" "$TMP/honk1.wav" "$TMP/honk.wav" pad 0 2.0 trim 0 3.0 gain -4
"${SOX[@]}" -m "$TMP/truck1.wav" "$TMP/truck2.wav" "$TMP/honk.wav" "$TMP/truck.wav" fade q 0.3 3.0 0.6
enc "$TMP/truck.wav" Truck norm -5

# ------------------------------------------------------------------ workshop
# hammer: a single knock, played at the start of each of the hammer's two falls
"${GEN[@]}" "$TMP/wknock1.wav" synth 0.16 sine 190/120 fade q 0.001 0.16 0.15
"${GEN[@]}" "$TMP/wknock2.wav" synth 0.02 whitenoise lowpass 3000 fade q 0.001 0.02 0.018
"${SOX[@]}" -m "$TMP/wknock1.wav" "$TMP/wknock2.wav" "$TMP/wknock.wav" pad 0.12 0.05
enc "$TMP/wknock.wav" HammerKnock norm -2

# ------------------------------------------------------------------ home: the garage
# roller shutter: a quick rattle of slats over a low roll (about 0.9 s)
"${GEN[@]}" "$TMP/slat.wav" synth 0.03 whitenoise bandpass 1800 600 fade q 0.002 0.03 0.025
"${GEN[@]}" "$TMP/slatgap.wav" trim 0 0.035
"${SOX[@]}" "$TMP/slat.wav" "$TMP/slatgap.wav" "$TMP/slatpair.wav"
"${SOX[@]}" "$TMP/slatpair.wav" "$TMP/rattle.wav" repeat 13
"${GEN[@]}" "$TMP/roll.wav" synth 0.9 brownnoise lowpass 400 gain -6
"${SOX[@]}" -m "$TMP/rattle.wav" "$TMP/roll.wav" "$TMP/shutter.wav" trim 0 0.9 fade q 0.05 0.9 0.2
enc "$TMP/shutter.wav" Shutter norm -4

# ------------------------------------------------------------------ stage voice lines
# One short spoken line per stage, said when the child can first act and again
# with the idle hint, in each language the game speaks: the texts are the
# "voice.<clip>" keys of data/lang/<code>.json. English lines are
# data/audio/<clip>.ogg, the others data/audio/<code>/<clip>.ogg. Same voice as
# the praise, a little slower and lower so that a four-year-old follows it;
# every line must stay under 3 s (the game ducks the music for that long): a
# line that runs longer is spoken a little faster, up to a third.
VOICE_NAMES=(VoiceHome VoiceSelection VoiceRepair VoiceParts VoiceFinal
             VoiceBackTyre VoiceFrontTyre VoiceEngine VoiceWorkshop VoiceTruck VoiceGarage)
LANGS=(en de fr es it pt nl pl)
declare -A ESPEAK=([en]=en-us [de]=de [fr]=fr-fr [es]=es [it]=it [pt]=pt [nl]=nl [pl]=pl)
VOICE_MAX=2.75   # what a line may last before it is sped up (the trim and pads add a little)
for lang in "${LANGS[@]}"; do
    dir=""
    if [ "$lang" != en ]; then dir="$lang/"; mkdir -p "$OUT/$lang"; fi
    for name in "${VOICE_NAMES[@]}"; do
        line=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1], encoding="utf-8"))["voice." + sys.argv[2]])' \
               "$ROOT/data/lang/$lang.json" "$name")
        espeak-ng -v "${ESPEAK[$lang]}+f4" -s 140 -p 60 -a 180 -w "$TMP/$name.wav" "$line"
        "${SOX[@]}" "$TMP/$name.wav" "$TMP/${name}t.wav" \
            silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse
        tempo=$(awk -v l="$(soxi -D "$TMP/${name}t.wav")" -v m="$VOICE_MAX" 'BEGIN { t = l / m; printf "%.3f", (t > 1 ? t : 1) }')
        awk -v t="$tempo" 'BEGIN { exit !(t <= 1.34) }' || { echo "make_audio: $lang $name is too long to speed up: \"$line\"" >&2; exit 1; }
        # Speech keeps well at 16 kHz and a low quality: eight languages of lines stay small.
        RATE=16000 QUALITY=0 enc "$TMP/${name}t.wav" "$dir$name" \
            tempo -s "$tempo" pitch 100 highpass 120 norm -1 fade q 0.01 -0 0.08 pad 0.02 0.05
        len=$(soxi -D "$OUT/$dir$name.ogg")
        awk -v l="$len" 'BEGIN { exit !(l < 3.0) }' || { echo "make_audio: $lang $name is $len s, not under 3 s" >&2; exit 1; }
    done
done

find "$OUT" -name "*.ogg" -printf "%s\n" | awk '{ total += $1 } END { printf "make_audio: %d files, %d bytes\n", NR, total }'
