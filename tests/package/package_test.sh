#!/usr/bin/env bash
# Builds the Debian package from a build folder, checks that every file is in
# its place, runs the program unpacked from it, runs Debian's validators on
# the desktop entry, the AppStream metadata and the manual page and lintian on
# the package, checks the copyright file, the changelog and the README, and
# that every place that names the version names VERSION, CMake's.
# With PAGE_DIR, the built browser page the package carries for the room
# server.
# usage: package_test.sh BUILD_DIR APP_ID VERSION SOURCE_DIR [PAGE_DIR]
set -euo pipefail
build=$1
app_id=$2
version=$3
source=$4
page=${5:-}
here=$(cd "$(dirname "$0")" && pwd)

for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog desktop-file-validate appstreamcli \
  groff man lintian; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack could not build the package"; }
debs=("$work"/out/turnip-trek_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one turnip-trek_*.deb, found: ${debs[*]}"
deb=${debs[0]}
echo "built $(basename "$deb")"

# Every file, and nothing else.
expected=$(cat <<LIST
./lib/systemd/system/turnip-trek-server.service
./usr/games/turnip-trek
./usr/games/turnip-trek-server
./usr/share/applications/$app_id.desktop
./usr/share/doc/turnip-trek/README.md.gz
./usr/share/doc/turnip-trek/changelog.gz
./usr/share/doc/turnip-trek/copyright
./usr/share/icons/hicolor/128x128/apps/turnip-trek.png
./usr/share/icons/hicolor/256x256/apps/turnip-trek.png
./usr/share/icons/hicolor/32x32/apps/turnip-trek.png
./usr/share/icons/hicolor/64x64/apps/turnip-trek.png
./usr/share/lintian/overrides/turnip-trek
./usr/share/man/man6/turnip-trek-server.6.gz
./usr/share/man/man6/turnip-trek.6.gz
./usr/share/metainfo/$app_id.metainfo.xml
LIST
)
# The page's files, but for the fonts, which are links to the installed ones.
if [ -n "$page" ]; then
  expected=$( (echo "$expected"
    (cd "$page" && find . -type f) |
      sed 's|^\./|./usr/share/turnip-trek/web/|') | sort)
fi
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
[ "$actual" = "$expected" ] || fail "the package's files differ:
$(diff <(echo "$expected") <(echo "$actual") || true)"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = turnip-trek ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', CMake's is $version"
depends=$(field Depends)
for needed in libqt6widgets6 libsdl2-2.0-0 libc6 libstdc++6 qt6-qpa-plugins qt6-wayland fonts-dancingscript fonts-wine; do
  [[ ", $depends" == *", $needed"* ]] || fail "Depends lacks $needed: $depends"
done

dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/games/turnip-trek
"$program" --version | grep -qx "turnip-trek $version" ||
  fail "--version of the unpacked program does not say $version"
printed=$(printf 'click Main.Image4\nclick Main.Command1\ntick\nprint Play.You.Top GX.Pos.Caption\n' |
  "$program" --headless)
[ "$printed" = $'Play.You.Top=1600\nGX.Pos.Caption=Right' ] ||
  fail "the unpacked program played a different game: $printed"

desktop=$work/root/usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Exec=/usr/games/turnip-trek' "$desktop" || fail "Exec is not /usr/games/turnip-trek"
grep -qx 'TryExec=/usr/games/turnip-trek' "$desktop" || fail "TryExec is not /usr/games/turnip-trek"
# X11's window class of the program, which Qt takes from its application name.
grep -qx 'StartupWMClass=turnip-trek' "$desktop" || fail "StartupWMClass is not turnip-trek"

metainfo=$work/root/usr/share/metainfo/$app_id.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metadata's licence is not MIT"
newest=$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the metadata's newest release is '$newest', not $version"

zcat "$work/root/usr/share/man/man6/turnip-trek.6.gz" >"$work/turnip-trek.6"
warnings=$(groff -man -ww -z "$work/turnip-trek.6" 2>&1)
[ -z "$warnings" ] || fail "groff warns: $warnings"
MANWIDTH=80 man -l "$work/turnip-trek.6" 2>"$work/man.err" | grep -q 'turnip-trek' ||
  fail "man -l shows nothing: $(cat "$work/man.err")"
[ ! -s "$work/man.err" ] || fail "man -l complains: $(cat "$work/man.err")"
grep -q "^\.TH .* \"Turnip Trek 2 $version\"" "$work/turnip-trek.6" ||
  fail "the manual page's header does not name version $version"
# The documentation it sends readers to is installed.
for named in $(grep -o '/usr/share/doc/[^ ]*' "$work/turnip-trek.6" | sed 's/\\-/-/g; s/[.,;]*$//' |
    sort -u); do
  [ -e "$work/root$named" ] || fail "the manual page names $named, which the package lacks"
done

# The manual page names every option that --help lists.
for option in $("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -- "${option//-/\\\\-}" "$work/turnip-trek.6" || fail "the manual page lacks $option"
done
# The room server: its version, its manual page with every option of its
# --help, and its unit, which runs it as nobody in particular on the local
# machine.
server=$work/root/usr/games/turnip-trek-server
"$server" --version | grep -qx "turnip-trek-server $version" ||
  fail "--version of the unpacked room server does not say $version"
zcat "$work/root/usr/share/man/man6/turnip-trek-server.6.gz" >"$work/turnip-trek-server.6"
warnings=$(groff -man -ww -z "$work/turnip-trek-server.6" 2>&1)
[ -z "$warnings" ] || fail "groff warns on the room server's page: $warnings"
for option in $("$server" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -- "${option//-/\\\\-}" "$work/turnip-trek-server.6" || fail "the room server's manual page lacks $option"
done
unit=$work/root/lib/systemd/system/turnip-trek-server.service
grep -qx 'ExecStart=/usr/games/turnip-trek-server --listen ${TT_LISTEN} $TT_OPTIONS' "$unit" || fail "the unit's ExecStart"
grep -qx 'Environment=TT_OPTIONS=' "$unit" || fail "the unit has no TT_OPTIONS to add --redis by"
grep -qx 'Environment=TT_LISTEN=127.0.0.1:8460' "$unit" || fail "the unit does not listen on localhost"
grep -qx 'DynamicUser=yes' "$unit" || fail "the unit does not run as a dynamic user"
# Unpacked, it serves the page it is installed with; the page's fonts are
# links that reach the installed fonts once the package is in place.
if [ -n "$page" ]; then
  "$server" --listen 127.0.0.1:0 >"$work/server.out" 2>"$work/server.err" &
  server_pid=$!
  for _ in $(seq 50); do grep -q '^listening on' "$work/server.out" && break; sleep 0.1; done
  address=$(sed -n 's|^listening on \(http://.*\)$|\1|p' "$work/server.out")
  served=$(/usr/bin/python3 -c 'import sys, urllib.request
for path in sys.argv[2:]:
    print(path, len(urllib.request.urlopen(sys.argv[1] + path, timeout=5).read()))' \
    "$address" index.html 2>&1) || served="failed: $served"
  kill "$server_pid"
  wait "$server_pid" || true
  [ "$served" = "index.html $(stat -c %s "$page/index.html")" ] ||
    fail "the unpacked room server did not serve its page: $served $(cat "$work/server.err")"
  for link in "$work"/root/usr/share/turnip-trek/web/fonts/*; do
    [ -L "$link" ] || continue
    [ -f "$(realpath -m "/usr/share/turnip-trek/web/fonts/$(readlink "$link")")" ] ||
      fail "$(basename "$link") links to $(readlink "$link"), which is no installed font"
  done
fi

# /usr/share/doc/turnip-trek: the copyright file in the machine-readable
# format with LICENSE's text, the changelog of a native package made from
# CHANGELOG.md, and the README.
doc=$work/root/usr/share/doc/turnip-trek
/usr/bin/python3 "$here/check_copyright.py" "$doc/copyright" "$source/LICENSE" ||
  fail "the copyright file"
zcat "$doc/changelog.gz" >"$work/changelog"
dpkg-parsechangelog -l "$work/changelog" >"$work/changelog.fields" 2>"$work/changelog.err" &&
  [ ! -s "$work/changelog.err" ] || fail "dpkg-parsechangelog: $(cat "$work/changelog.err")"
changelog_field() { sed -n "s/^$1: //p" "$work/changelog.fields"; }
[ "$(changelog_field Source)" = turnip-trek ] || fail "the changelog is of '$(changelog_field Source)'"
[ "$(changelog_field Version)" = "$version" ] ||
  fail "the changelog's newest version is '$(changelog_field Version)', not $version"
heading=$(grep -m1 '^## [0-9]' "$source/CHANGELOG.md")
[[ "$heading" == "## $version ("* ]] || fail "CHANGELOG.md's newest release is '$heading', not $version"
/usr/bin/python3 "$source/tools/packaging/changelog.py" "$source/CHANGELOG.md" debian \
  --package turnip-trek --maintainer "$(field Maintainer)" | cmp -s - "$work/changelog" ||
  fail "the installed changelog is not the one CHANGELOG.md makes"
zcat "$doc/README.md.gz" | cmp -s - "$source/README.md" || fail "the installed README is not README.md"

# Debian's own checker: no error, no warning and no informational tag. Where
# Debian's policy allows a tag to be overridden, the override says why and
# lintian keeps quiet about it; --show-overrides lists them.
lintian --display-info --fail-on error,warning,info "$deb" >"$work/lintian.out" 2>"$work/lintian.err" ||
  fail "lintian: $(cat "$work/lintian.out" "$work/lintian.err")"
# As root lintian says that it would rather not be, and nothing else.
grep -v '^running with root privileges is not recommended!$' "$work/lintian.err" >"$work/lintian.rest" ||
  true
[ ! -s "$work/lintian.out" ] && [ ! -s "$work/lintian.rest" ] ||
  fail "lintian: $(cat "$work/lintian.out" "$work/lintian.rest")"
echo "package ok"
