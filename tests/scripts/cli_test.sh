#!/usr/bin/env bash
# The command line: help, version, and bad options refused with exit status 2.
set -u
program=$1
fail=0
# A bad option is told in its one line and a pointer to --help, nothing more.
check() {  # check EXPECTED_STATUS usage|no-usage EXPECTED_FIRST_LINE_OF_STDERR ARGS...
  local status=$1 usage=$2 first=$3
  shift 3
  local err
  err=$("$program" "$@" 2>&1 >/dev/null </dev/null)
  local got=$?
  [ "$got" -eq "$status" ] || { echo "turnip-trek $*: exit $got, expected $status"; fail=1; }
  [ "$(head -n1 <<<"$err")" = "$first" ] || { echo "turnip-trek $*: said '$(head -n1 <<<"$err")'"; fail=1; }
  if [ "$usage" = usage ]; then
    [ "$(tail -n +2 <<<"$err")" = "Try 'turnip-trek --help' for the options." ] ||
      { echo "turnip-trek $*: then said '$(tail -n +2 <<<"$err")'"; fail=1; }
  fi
}
check 2 usage "turnip-trek: unknown option '--fast'" --fast
check 2 usage "turnip-trek: --clock-ms takes a whole number from 1 to 20, not '0'" --headless --clock-ms 0
check 2 usage "turnip-trek: --zoom takes a whole number from 1 to 6, not '7'" --zoom 7
check 2 no-usage "turnip-trek: cannot read script '/nonexistent/script': No such file or directory" --headless /nonexistent/script
# A file refused is named whole enough to find, with the system's reason.
check 2 no-usage "turnip-trek: cannot write the recording '/nonexistent/session.txt': No such file or directory" --record /nonexistent/session.txt
check 2 no-usage "turnip-trek: cannot write the recording '/proc/nope/x.txt': No such file or directory" --record /proc/nope/x.txt
check 2 no-usage "turnip-trek: cannot write the recording '/etc/passwd/x.txt': Not a directory" --record /etc/passwd/x.txt
check 2 no-usage "turnip-trek: cannot read the recording '/nonexistent/session.txt': No such file or directory" --replay /nonexistent/session.txt
long=/nonexistent/$(printf 'folder%.0s' $(seq 30))/session.txt
check 2 no-usage "turnip-trek: cannot write the recording '${long:0:60}...${long: -96}': No such file or directory" --record "$long"
check 2 usage "turnip-trek: --record and --replay cannot be used together" --record a --replay b
check 2 no-usage "turnip-trek: cannot read script '/': is a directory" --headless /
check 2 usage "turnip-trek: --replay and --replay-last cannot be used together" --replay a --replay-last
check 2 usage "turnip-trek: --record and --replay cannot be used together" --record a --replay-last
nothing_kept=$(mktemp -d)
XDG_DATA_HOME=$nothing_kept check 2 no-usage \
  "turnip-trek: no session has been kept in '$nothing_kept/turnip-trek/sessions' to replay" --replay-last
rmdir "$nothing_kept"
# A value with a line end in it is quoted escaped, so the error stays one line.
check 2 usage "turnip-trek: --zoom takes a whole number from 1 to 6, not '2\\n3'" --zoom $'2\n3'
# An endless line is refused at its line number, without reading it all.
check 2 no-usage "/dev/zero:1: line is longer than 1 MiB" --headless /dev/zero
"$program" --help | grep -q '^usage: turnip-trek' || { echo "--help shows no usage"; fail=1; }
"$program" --version | grep -qE '^turnip-trek [0-9]+\.[0-9]+\.[0-9]+$' || { echo "--version"; fail=1; }
echo 'print Main.State' | "$program" --headless | grep -qx 'Main.State=shown' || { echo "stdin script"; fail=1; }
# No display at all: one plain line and status 1, not an abort.
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1 >/dev/null </dev/null)
got=$?
[ "$got" -eq 1 ] && [ "$err" = "turnip-trek: cannot open a window: no display; use --headless to run without one" ] ||
  { echo "no display: exit $got, said '$err'"; fail=1; }

# The files of --record and --replay are looked at before anything opens
# them: a FIFO is refused, not waited on; a file that holds something else is
# not replaced without --force; a refused start leaves no file behind.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/fifo"
printf 'my notes\n' >"$work/notes.txt"
check 2 no-usage "turnip-trek: cannot write the recording '$work/fifo': not a regular file" --record "$work/fifo"
check 2 no-usage "turnip-trek: cannot read the recording '$work/fifo': a FIFO is not waited on" --replay "$work/fifo"
check 2 no-usage "turnip-trek: '$work/notes.txt' is not a recording; --force lets --record replace it" \
  --record "$work/notes.txt"
check 2 usage "turnip-trek: --record needs a FILE, not the option '--no-gamepad'" --record --no-gamepad
check 2 no-usage "turnip-trek: cannot write the recording '/nonexistent/a\\nb': No such file or directory" --record $'/nonexistent/a\nb'
for display in "DISPLAY=" "DISPLAY=:97"; do
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$display" "$program" --record "$work/new.txt" --force \
    >/dev/null 2>&1 </dev/null
  [ ! -e "$work/new.txt" ] || { echo "a start without a display left $work/new.txt"; fail=1; }
done
[ "$(cat "$work/notes.txt")" = "my notes" ] || { echo "notes.txt was changed"; fail=1; }

# Preferences in the place of a FIFO are not waited on, even by --help.
mkdir -p "$work/config/turnip-trek"
mkfifo "$work/config/turnip-trek/turnip-trek.conf"
err=$(XDG_CONFIG_HOME=$work/config timeout 20 "$program" --help 2>&1 >/dev/null)
got=$?
[ "$got" -eq 0 ] && [ "$err" = "turnip-trek: cannot use the preferences '$work/config/turnip-trek/turnip-trek.conf': not a regular file; using the defaults and keeping nothing" ] ||
  { echo "--help with a FIFO for preferences: exit $got, said '$err'"; fail=1; }

# A window system that is not there is one plain line and status 1: an X
# server or a Wayland compositor that does not answer, asked for or found in
# the environment, or a platform Qt does not have.
while IFS='|' read -r setting said; do
  # shellcheck disable=SC2086  # several settings in one word
  err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" $setting "$program" 2>&1 >/dev/null </dev/null)
  got=$?
  [ "$got" -eq 1 ] && [ "$err" = "turnip-trek: cannot open a window: $said" ] ||
    { echo "$setting: exit $got, said '$err'"; fail=1; }
done <<'CASES'
DISPLAY=:97|no X server answers at DISPLAY ':97'
DISPLAY=:97 QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=gone|no Wayland compositor answers at WAYLAND_DISPLAY 'gone'
DISPLAY= WAYLAND_DISPLAY=gone|no Wayland compositor answers at WAYLAND_DISPLAY 'gone'
DISPLAY=:97 XDG_SESSION_TYPE=wayland|no Wayland compositor answers at WAYLAND_DISPLAY 'wayland-0'
DISPLAY=:97 QT_QPA_PLATFORM=wayland;xcb WAYLAND_DISPLAY=gone|no Wayland compositor answers at WAYLAND_DISPLAY 'gone'
QT_QPA_PLATFORM=nowhere|no window system named 'nowhere'
QT_QPA_PLATFORM=nowhere;void:size=1|no window system named 'nowhere;void:size=1'
CASES

# A received recording can only play: it writes no file, and one cut short
# before its closing check does not pass.
header='# Turnip Trek 2 0.1.0, clock period 16 ms, recorded 2026-12-12T10:00:00Z'
while IFS='|' read -r body status said; do
  err=$(printf '%s\n%b' "$header" "$body" | timeout 20 "$program" --headless 2>&1 >/dev/null)
  got=$?
  [ "$got" -eq "$status" ] && [ "$err" = "$said" ] || { echo "recording '$body': exit $got, said '$err'"; fail=1; }
done <<CASES
clock 16\\nscreenshot Main $work/notes.txt\\n|2|-:3: a recording may not hold 'screenshot'
clock 16\\ntick 5\\n|1|-: the recording ended without an expect line, so it shows nothing
clock 16\\ntick 5\\nexpect Main.State=shown\\n|0|
CASES
[ "$(cat "$work/notes.txt")" = "my notes" ] || { echo "a recording wrote notes.txt"; fail=1; }
# The verb decides, not the file: with --recording, whatever the first line,
# the file only plays, and the recording's own header names that way.
while IFS='|' read -r first line said; do
  printf '%b%s\n' "$first" "$line" >"$work/sent.txt"
  err=$(timeout 20 "$program" --headless --recording "$work/sent.txt" 2>&1 >"$work/sent.out")
  got=$?
  [ "$got" -eq 2 ] && [ "$err" = "$work/sent.txt:$said" ] && [ ! -s "$work/sent.out" ] ||
    { echo "--recording '$first$line': exit $got, said '$err'"; fail=1; }
done <<CASES
|screenshot Main $work/sent.png|1: a recording may not hold 'screenshot'
# Turnip Trek 2 0.1.0, clock period 16 ms\\n|print Energy|2: a recording may not hold 'print'
\\n# turnip-trek recording 2\\n|set Energy 9|3: a recording may not hold 'set'
CASES
[ ! -e "$work/sent.png" ] || { echo "a received file wrote a picture"; fail=1; }
"$program" --help | grep -q -- '--recording FILE' || { echo "--help does not name --recording"; fail=1; }
# A screenshot never goes to a FIFO, a device or a terminal, and never
# replaces a file.
err=$(printf 'screenshot Main %s\n' "$work/notes.txt" | timeout 20 "$program" --headless 2>&1 >/dev/null)
[ "$err" = "-:1: cannot write '$work/notes.txt': the file exists, and a picture never replaces one" ] ||
  { echo "screenshot over a file: '$err'"; fail=1; }
[ "$(cat "$work/notes.txt")" = "my notes" ] || { echo "a screenshot replaced notes.txt"; fail=1; }
err=$(printf 'screenshot Main %s\n' "$work/fifo" | timeout 20 "$program" --headless 2>&1 >/dev/null)
[ "$err" = "-:1: cannot write '$work/fifo': not a regular file" ] || { echo "screenshot to a FIFO: '$err'"; fail=1; }
# A script's picture is the same on a desktop that scales its windows.
printf 'screenshot Main %s\n' "$work/plain.png" | "$program" --headless
for scale in 1.5 2; do
  rm -f "$work/scaled.png"
  printf 'screenshot Main %s\n' "$work/scaled.png" | QT_SCALE_FACTOR=$scale "$program" --headless
  cmp -s "$work/plain.png" "$work/scaled.png" || { echo "the screenshot differs at scale $scale"; fail=1; }
done
exit $fail
