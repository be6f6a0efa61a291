#!/usr/bin/env bash
# The zip a teacher unpacks holds what its guide promises, and each program stands alone: a
# 64-bit console program that needs no DLL but Windows' own.
#
#   check_zip.sh ZIP
set -euo pipefail
zip=$(realpath "$1")
sample=$(realpath "$(dirname "$0")/../../examples/HARUNIWA.DAT")
folder=$(basename "$zip" .zip)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cmake -E tar xf "$zip"

status=0
fail() {
  echo "check_zip: $*" >&2
  status=1
}

for entry in haruniwa.exe haruniwa-import.exe sample/HARUNIWA.DAT はじめにお読みください.txt; do
  [ -s "$folder/$entry" ] || fail "$entry is missing"
done
cmp -s "$folder/sample/HARUNIWA.DAT" "$sample" ||
  fail "the sample is not examples/HARUNIWA.DAT"
[ "$(head -c 3 "$folder/はじめにお読みください.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
  fail "the guide has no byte-order mark"

# Windows' own DLLs: the C runtime every Windows has and the system's libraries.
own='^(kernel32|msvcrt|user32|advapi32|shell32|ole32|ws2_32|bcrypt|ntdll)\.dll$'
for program in "$folder"/*.exe; do
  headers=$(x86_64-w64-mingw32-objdump -p "$program")
  grep -q 'Magic.*(PE32+)' <<<"$headers" || fail "$(basename "$program") is not 64-bit"
  grep -q 'Subsystem.*(Windows CUI)' <<<"$headers" ||
    fail "$(basename "$program") is not a console program"
  while read -r dll; do
    grep -qiE "$own" <<<"$dll" || fail "$(basename "$program") needs $dll"
  done < <(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
done
[ $status -eq 0 ] && echo "check_zip: $(basename "$zip") holds the programs, the sample and the guide"
exit $status
