#!/usr/bin/env bash
# Builds the Debian package from the build folder run.sh made (build/), into build/package/, without
# compiling the program again. With --check it then checks what it built, as CI does: lintian finds
# no error, the menu entry and the AppStream metadata validate, the manual pages render without a
# warning, and the program installed from the package into a scratch root, started headless from a
# home folder whose data folder holds a demo database, shows its login window.
# Usage: scripts/package.sh [--check] [build folder]   (default build/)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
check=false
[ "${1:-}" = --check ] && check=true && shift
build=$(cd "${1:-$here/build}" && pwd)
start=$(date +%s)
"$here/scripts/setup.sh"
[ -f "$build/CMakeCache.txt" ] || {
  echo "package: $build is no build folder; run scripts/run.sh first" >&2
  exit 1
}
# What the package holds; nothing is compiled when run.sh's build is up to date.
cmake --build "$build" -j"$(nproc)" --target personnel mkdb skinpack appicon compresseddocs
rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/package/*.deb)
echo "package: $deb"
$check || exit 0

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
dpkg -x "$deb" "$root"
app_id=org.personnelrecords.PersonnelRecords

# Errors fail the check; warnings are listed.
lintian --fail-on error --tag-display-limit 0 "$deb" | tee "$scratch/lintian.txt"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$app_id.metainfo.xml"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "package: $(basename "$page") renders with warnings:" >&2
    echo "$warnings" >&2
    exit 1
  fi
done

# The installed program, started from the home folder as the desktop's menu starts it: the
# database is found in the data folder.
home=$scratch/home
mkdir -p "$home"
export HOME=$home XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_DATA_HOME/personnel-records"
"$root/usr/bin/mkdb" --demo "$XDG_DATA_HOME/personnel-records/db.mdb" >/dev/null
shot=$build/package/installed-login.png
(cd "$home" && xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$0" & pid=$!
  found=$(timeout 30 xdotool search --sync --onlyvisible --name "^人事管理系统 - 登录\$" 2>/dev/null | head -1) || true
  [ -n "$found" ] && sleep 1 && import -window root "$1"
  kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
  [ -n "$found" ]' "$root/usr/bin/personnel" "$shot") || {
  echo "package: the installed program showed no login window" >&2
  exit 1
}
echo "package: checked in $(($(date +%s) - start)) s: lintian $(grep -c '^E:' "$scratch/lintian.txt" || true) errors," \
  "$(grep -c '^W:' "$scratch/lintian.txt" || true) warnings; the installed program's login window is in $shot"
