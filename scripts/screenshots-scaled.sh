#!/usr/bin/env bash
# Screenshots of the login and the archive window at Qt's scale factors 1, 1.5 and 2, into
# docs/screenshots/ as scale<factor>-login.png and scale<factor>-archive.png, and at 2 of the
# archive tree's popup menu as scale2-menu.png.
# Usage: scripts/screenshots-scaled.sh [build folder]   (default build-dev; needs personnel and mkdb built)
# Runs the program on a demo company under xvfb-run with openbox and picom, on a screen as much
# larger as the scale, and drives it with xdotool in device pixels.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build-dev}" && pwd)
out="$here/docs/screenshots"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
password=$("$build/mkdb" --demo "$work/db.mdb" | sed -n 's/^password: //p')

# The steps, run inside the display: $1 scale, $2 password, $3 output folder.
cat >"$work/steps.sh" <<'EOF'
scale=$1; password=$2; out=$3
snap() { sleep 1; import -window root "$out/scale$scale-$1.png"; }
# Window id of the visible window whose title is $1, asked again while windows come and go (a
# search that meets a window as it closes fails).
win() {
  local id
  for _ in $(seq 50); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.2
  done
}
# Clicks the client point x y (logical pixels) of window $1 with button $4 (1 unless given): the
# frame puts the client 1 pixel right and 24 down, and the screen has scale device pixels to each.
click() {
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  local x y
  x=$(awk -v s="$scale" -v v="$2" 'BEGIN { printf "%d", (v + 1) * s + s / 2 }')
  y=$(awk -v s="$scale" -v v="$3" 'BEGIN { printf "%d", (v + 24) * s + s / 2 }')
  xdotool mousemove --window "$1" "$x" "$y" click "${4:-1}"; sleep 0.5
}
login=$(win "人事管理系统 - 登录")
snap login
click "$login" 200 110
xdotool type --delay 40 "$password"
click "$login" 104 164
main=$(win " 人事信息管理系统  人事部信息组 制作")
sleep 1
click "$main" 311 146 # 档案管理
archive=$(win "档案管理")
xdotool mousemove 0 0
snap archive
if [ "$scale" = 2 ]; then
  click "$archive" 60 40 3 # the tree's menu, its second item under the pointer
  xdotool mousemove_relative 20 60; sleep 0.5
  snap menu
fi
EOF

for scale in 1 1.5 2; do
  size=$(awk -v s="$scale" 'BEGIN { printf "%dx%d", 1280 * s, 800 * s }')
  xvfb-run -a -s "-screen 0 ${size}x24" bash -c '
    openbox >/dev/null 2>&1 & sleep 0.5
    picom -b >/dev/null 2>&1 || true
    cd "$1"; QT_SCALE_FACTOR="$3" "$2/personnel" >"$1/personnel-$3.txt" 2>&1 & pid=$!
    sleep 3
    bash "$1/steps.sh" "$3" "$4" "$5" || echo "screenshots: the steps at scale $3 stopped early" >&2
    kill $pid 2>/dev/null; wait $pid 2>/dev/null; true' _ "$work" "$build" "$scale" "$password" "$out"
done
ls "$out"/scale*
