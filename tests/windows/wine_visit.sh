#!/usr/bin/env bash
# One visit of haruniwa.exe under Wine in tmux at 80 x 25, and the same keys to the Linux
# program: the sample built with [1], a display, a correction, [6] and every report of [7].
# Every file the two leave must be byte for byte the same (the journal's time stamps apart),
# and the title, the top menu, the simulation menu and the display must read the same on both
# screens.
#
#   wine_visit.sh LINUX_HARUNIWA WINDOWS_HARUNIWA_EXE SAMPLE_DAT WORK_FOLDER
set -euo pipefail
linux_program=$(realpath "$1")
windows_program=$(realpath "$2")
sample=$(realpath "$3")
work=$(realpath -m "$4")
wine=${WINE:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
patience=30  # seconds for any one screen

rm -rf "$work" && mkdir -p "$work/linux" "$work/windows" "$work/screens"
socket="haruniwa-wine-visit-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true' EXIT

# The Wine folder given, or one of this visit's own.
export WINEPREFIX="${WINEPREFIX:-$work/prefix}" WINEDEBUG=-all
"$wine" wineboot -i >/dev/null 2>&1

side=""
fail() {
  echo "wine_visit: $side: $*" >&2
  tmux -L "$socket" capture-pane -p -t "$side" >&2 || true
  exit 1
}

# The screen as text; Wine's console gives a double-width character's trailing cell as a
# zero-width space.
screen() { tmux -L "$socket" capture-pane -p -t "$side" | sed 's/\xe2\x80\x8b//g'; }

waitFor() {
  local deadline=$((SECONDS + patience))
  until screen | grep -qF -- "$1"; do
    [ $SECONDS -lt $deadline ] || fail "never shown: $1"
    sleep 0.1
  done
}

waitForFile() {
  local deadline=$((SECONDS + patience))
  until [ -s "$work/$side/$1" ]; do
    [ $SECONDS -lt $deadline ] || fail "never written: $1"
    sleep 0.1
  done
}

# One key at a time, at a person's pace (Wine's console would read an escape byte with the
# next key's bytes as one Alt key).
press() {
  for key in "$@"; do
    tmux -L "$socket" send-keys -t "$side" "$key"
    sleep 0.3
  done
}

keep() { screen >"$work/screens/$side-$1.txt"; }

topMenu="[4] 終          了"
simulationMenu="[9] 初期メニュー画面へ"
outputMenu="[4] 前ﾒﾆｭｰ画面へ"

visit() {
  side=$1
  local command=$2
  cp "$sample" "$work/$side/HARUNIWA.DAT"
  tmux -L "$socket" new-session -d -s "$side" -x 80 -y 25 \
    "cd '$work/$side' && HARUNIWA_DELAY_MS=0 $command; echo \"exit status \$?\"; sleep 600"
  waitFor "リターン・キーを押して下さい。" && keep title
  press Enter
  waitFor "$topMenu" && keep top-menu
  # [1]: a new build.
  press Enter
  waitForFile KOUTEN4.DAT
  waitFor "$topMenu"
  # [2], then [3] of the simulation menu: each of its pages, Esc back.
  press Down Enter
  waitFor "$simulationMenu" && keep simulation-menu
  press Down Down Enter
  waitFor "《新・旧組別生徒数：男子》" && keep display
  press Down
  waitFor "《新・旧組別生徒数：女子》"
  press Down
  waitFor "《新・旧組別生徒数：全体》"
  press Escape
  waitFor "$simulationMenu"
  # [5]: two windows for classes 1 and 2, boys only; the first boys change places.
  press Down Down Enter
  waitFor "条件指定"
  press Right Space Up Right Up Escape Up Space Escape
  for _ in 1 2 3 4 5; do press Space Escape; done
  for letter in q a z; do press "$letter" Space Escape; done
  press Space y
  waitFor "組 性 氏　　　　　名 キー"
  press Right Space Left Escape
  waitFor "$simulationMenu"
  # [6], then every report of [7].
  press Down Enter
  waitForFile KOUTEN.DAT
  waitFor "$simulationMenu"
  press Down Down Down Down Down Down Enter
  waitFor "$outputMenu"
  press Enter
  waitForFile KUMIWAKE.TXT
  press Down Enter
  waitForFile KUMIWAKE.K3
  press Down Enter
  waitFor "（ｙ／ｎ）"
  press n
  waitForFile KUMIWAP0.TEX
  press Enter
  waitFor "（ｙ／ｎ）"
  press y
  waitForFile KUMIWAP1.TEX
  waitFor "$outputMenu"
  # Back to the top menu, and [4].
  press Down Enter
  waitFor "$simulationMenu"
  press Up Enter
  waitFor "$topMenu"
  press Down Down Enter
  waitFor "exit status 0"
}

start=$SECONDS
visit linux "LANG=C.UTF-8 '$linux_program'"
visit windows "'$wine' '$windows_program'"

# The journal stamps each step with the time it was made: compared without the stamps.
withoutTimes() { sed -E 's/^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} //' "$1"; }
sameFile() {
  if [ "$1" = SHUSEI.LOG ]; then
    cmp -s <(withoutTimes "$work/linux/$1") <(withoutTimes "$work/windows/$1")
  else
    cmp -s "$work/linux/$1" "$work/windows/$1"
  fi
}

status=0
for file in $(cd "$work/linux" && ls); do
  if ! sameFile "$file"; then
    echo "wine_visit: $file differs between Linux and Windows" >&2
    status=1
  fi
done
if [ "$(cd "$work/linux" && ls)" != "$(cd "$work/windows" && ls)" ]; then
  echo "wine_visit: the two folders hold different files" >&2
  status=1
fi
for name in title top-menu simulation-menu display; do
  if ! diff -u "$work/screens/linux-$name.txt" "$work/screens/windows-$name.txt" >&2; then
    echo "wine_visit: the $name screen differs" >&2
    status=1
  fi
done
[ $status -eq 0 ] || exit 1
echo "wine_visit: $(cd "$work/linux" && ls | wc -l) files the same, 4 screens the same" \
  "($((SECONDS - start)) s)"
