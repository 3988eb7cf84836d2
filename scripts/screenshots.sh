#!/usr/bin/env bash
# Screenshots of every window in the light and the dark skin, into docs/screenshots/.
# Usage: scripts/screenshots.sh [build folder] [firstrun | changes]   (default build-dev; needs
# personnel and mkdb built; with firstrun only the first start's pictures, with changes only the
# personnel-changes window's)
# Runs the program on a demo company under xvfb-run with openbox and picom and drives it with xdotool.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build-dev}" && pwd)
out="$here/docs/screenshots"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
password=$("$build/mkdb" --demo "$work/db.mdb" | sed -n 's/^password: //p')

# On a virtual display with openbox and picom: starts the program in folder $1 with the options $2
# (words, or nothing), runs the steps script $3 with the arguments after it, and ends the program.
drive() {
  local folder=$1 options=$2 steps=$3
  shift 3
  xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    openbox >/dev/null 2>&1 & sleep 0.5
    picom -b >/dev/null 2>&1 || true
    folder=$1 program=$2 options=$3 steps=$4
    shift 4
    cd "$folder"; "$program" $options >"$folder/personnel.txt" 2>&1 & pid=$!
    sleep 3
    bash "$steps" "$@" || echo "screenshots: $(basename "$steps") stopped early" >&2
    kill $pid 2>/dev/null; wait $pid 2>/dev/null; true' _ "$folder" "$build/personnel" "$options" "$steps" "$@"
}

# What every steps script below uses, read by each from beside itself. It sets palette and out first.
cat >"$work/helpers.sh" <<'EOF'
# Takes the screen into $out/$palette-$1.png, after pause seconds (0.8 unless set).
snap() { sleep "${pause:-0.8}"; import -window root "$out/$palette-$1.png"; }
# Window id of the visible window whose title is $1; asked again while a window that vanished in
# the middle of the search makes it fail.
win() {
  local id=""
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    id=$(xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1) && [[ -n "$id" ]] && break
    sleep 0.5
  done
  echo "$id"
}
# Brings window $1 to the front and clicks its client point x y (the skin's frame puts the client 1
# pixel right, 24 down).
click() {
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  xdotool mousemove --window "$1" $(($2 + 1)) $(($3 + 24)) click "${4:-1}"; sleep 0.5
}
EOF

# The steps, run inside the display: $1 palette, $2 password, $3 output folder.
cat >"$work/steps.sh" <<'EOF'
palette=$1; password=$2; out=$3
. "$(dirname "$0")/helpers.sh"
login=$(win "人事管理系统 - 登录")
snap login
click "$login" 104 164 # 确定 with no password: the message dialog
snap message
xdotool key Return; sleep 0.5
click "$login" 200 110
xdotool type --delay 40 "$password"
click "$login" 104 164
main=$(win " 人事信息管理系统  人事部信息组 制作")
snap main
click "$main" 311 146 # 档案管理
archive=$(win "档案管理")
snap archive-page1
for page in 2 3 4 5; do
  click "$archive" $((204 + 38 + (page - 1) * 72)) 228
  snap "archive-page$page"
done
click "$archive" 60 40 3 # the tree's menu
snap archive-treemenu
xdotool mousemove_relative 50 12 click 1; sleep 0.5 # 添加主部门
snap adddept
click "$main" 173 146 # 待办事项
snap todo
click "$main" 209 282 # 管理用户
accounts=$(win "用户管理")
click "$accounts" 264 292 # 新建: the grid lists the accounts, and says only whether each has a password
snap accounts
click "$main" 449 146 # 数据库管理
dbadmin=$(win "数据库管理")
click "$dbadmin" 72 52 # 立即备份
sleep 1
click "$dbadmin" 402 52 # 检查
sleep 1
snap dbadmin
click "$dbadmin" 381 198 # 从 CSV 导入: the file dialog opens in the database's folder
sleep 1
xdotool type --delay 40 "import.csv"; xdotool key Return
sleep 1.5
snap dbadmin-import
EOF

# The export of 100,000 people, caught while its progress bar runs.
cat >"$work/bigsteps.sh" <<'EOF'
palette=$1; password=$2; out=$3; pause=0.3
. "$(dirname "$0")/helpers.sh"
login=$(win "人事管理系统 - 登录")
click "$login" 200 110
xdotool type --delay 40 "$password"
click "$login" 104 164
main=$(win " 人事信息管理系统  人事部信息组 制作")
click "$main" 449 146 # 数据库管理
dbadmin=$(win "数据库管理")
click "$dbadmin" 79 198 # 导出 XLSX: the file dialog suggests a name beside the database
sleep 1
xdotool key Return
sleep 3
snap dbadmin-export-progress
EOF

# The first start in an empty home folder: the window that offers a new database, the demo company
# it created with its account, and the login with the password it showed, copied from its editor.
cat >"$work/firststeps.sh" <<'EOF'
out=$1; palette=light
. "$(dirname "$0")/helpers.sh"
first=$(win "人事管理系统 - 新建数据库")
snap firstrun
click "$first" 214 175 # 新建示例公司
sleep 2
snap firstrun-done
click "$first" 172 110 # the password
xdotool key ctrl+a ctrl+c
click "$first" 214 175 # 登录
login=$(win "人事管理系统 - 登录")
click "$login" 200 110
xdotool key ctrl+v
click "$login" 104 164
win " 人事信息管理系统  人事部信息组 制作" >/dev/null
snap firstrun-main
EOF
if [[ "${2:-}" != changes ]]; then
  home=$(mktemp -d)
  (
    export HOME=$home XDG_DATA_HOME=$home/.local/share
    drive "$home" "" "$work/firststeps.sh" "$out"
  )
  rm -rf "$home"
fi
[ "${2:-}" = firstrun ] && exit 0

# The personnel-changes window: a history filtered by period and department, a person found by name,
# a transfer being recorded, and that person's own history after it.
cat >"$work/changessteps.sh" <<'EOF'
palette=$1; password=$2; out=$3
. "$(dirname "$0")/helpers.sh"
login=$(win "人事管理系统 - 登录")
click "$login" 200 110
xdotool type --delay 40 "$password"
click "$login" 104 164
main=$(win " 人事信息管理系统  人事部信息组 制作")
click "$main" 569 146 # 人事变更
changes=$(win "人事变更")
click "$changes" 109 48; xdotool type --delay 30 "2023-01-01"
click "$changes" 225 48; xdotool type --delay 30 "2023-12-31"
click "$changes" 631 48 # the departments: the first one with its sub-departments
xdotool key Down Return; sleep 0.5
click "$changes" 763 48 # 查询
snap changes-filtered
click "$changes" 702 120; xdotool type --delay 100 "王"; sleep 0.5
click "$changes" 841 120 # 查找
click "$changes" 700 176 # the first one found
snap changes-search
click "$changes" 679 458 # 新建
click "$changes" 773 394 # the new department
xdotool key Down Down Return; sleep 0.5
click "$changes" 773 422; xdotool type --delay 60 "工作需要"
snap changes-transfer
sleep 1
click "$changes" 761 458 # 保存
click "$changes" 841 272 # 本人记录
snap changes-history
EOF
# A few years of history for the demo company, so that the changes window has something to filter.
sqlite3 "$work/db.mdb" "insert into 人事变更 (人员id, 日期, 类别, 原部门, 原部门名, 新部门, 新部门名, 原职称, 新职称,
  原工种, 新工种, 原因, 操作员) select p.ID, date('2022-01-01', '+' || (p.ID * 37 % 1000) || ' days'),
  case p.ID % 3 when 0 then '调动' when 1 then '职称变更' else '工种变更' end, p.部门, d.部门名, n.ID, n.部门名,
  p.职称, case p.ID % 3 when 1 then '高级' || p.职称 else p.职称 end, p.工种,
  case p.ID % 3 when 2 then '技术员' else p.工种 end, '年度调整', 'admin' from 人员资料 p
  left join 部门管理 d on d.ID = p.部门 join 部门管理 n on n.ID = 1 + p.ID % 7 where p.ID <= 120;
  update 人员资料 set 部门 = 1 + ID % 7 where ID <= 120 and ID % 3 = 0;
  update 人员资料 set 职称 = '高级' || 职称 where ID <= 120 and ID % 3 = 1;
  update 人员资料 set 工种 = '技术员' where ID <= 120 and ID % 3 = 2"
changes_shots() {
  for palette in light dark; do
    drive "$work" "--palette $palette" "$work/changessteps.sh" "$palette" "$password" "$out"
  done
}
if [[ "${2:-}" == changes ]]; then
  changes_shots
  ls "$out"/*changes*
  exit 0
fi

# A CSV of people as Excel saves it on a Chinese system (GBK), with a problem in most rows.
department=$(sqlite3 "$work/db.mdb" "select 部门名 from 部门管理 order by ID limit 1")
taken=$(sqlite3 "$work/db.mdb" "select 工号 from 人员资料 order by ID limit 1")
printf '%s\r\n' "工号,姓名,性别,部门,生日,入司时间" "N0001,王小明,男,$department,1990-05-06,2015/3/1" \
  "N0002,李小红,女,市场九部,1992-11-20,2018/7/1" "N0003,张伟,男,$department,1990-13-01,2016/9/1" \
  "N0001,赵敏,女,$department,1995-02-14,2020/4/1" "$taken,孙强,男,$department,1988-08-08,2012/1/1" \
  ",周杰,男,$department,1991-01-01,二〇一九年" | iconv -f UTF-8 -t GBK >"$work/import.csv"

for palette in light dark; do
  drive "$work" "--palette $palette" "$work/steps.sh" "$palette" "$password" "$out"
done
changes_shots
big=$(mktemp -d)
trap 'rm -rf "$work" "$big"' EXIT
bigpassword=$("$build/mkdb" --people 100000 "$big/db.mdb" | sed -n 's/^password: //p')
drive "$big" "" "$work/bigsteps.sh" light "$bigpassword" "$out"
ls "$out"
