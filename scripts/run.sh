#!/usr/bin/env bash
# Installs what is missing, builds the program, creates a demo db.mdb in the working directory if
# there is none, and starts the program. Without a display it runs on a virtual one, waits for the
# login window, saves a screenshot of it to screenshot.png and stops; it fails when no login window
# appears.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh" "$here/build" -DCMAKE_BUILD_TYPE=Release -DPR_BUILD_TESTS=OFF \
  -DPR_BUILD_BENCH=OFF -DPR_UNITY=OFF
if [ ! -e db.mdb ]; then
  "$here/build/mkdb" --demo db.mdb
fi
if [ -n "${DISPLAY:-}" ]; then
  exec "$here/build/personnel"
fi
shot=$PWD/screenshot.png
rm -f "$shot"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$0" & pid=$!
  found=$(timeout 30 xdotool search --sync --onlyvisible --name "^人事管理系统 - 登录\$" 2>/dev/null | head -1) || true
  [ -n "$found" ] && sleep 1 && import -window root "$1"
  kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
  [ -n "$found" ]' "$here/build/personnel" "$shot" || {
  echo "No display: the program ran on a virtual display, but its login window did not appear" >&2
  exit 1
}
echo "No display: the program ran on a virtual display; its login window is in $shot"
