#!/usr/bin/env bash
# lorvane-cli as an ordinary user (nobody), inside a namespace lab made by root with two
# lorvane-camsim cameras: discover lists both; set-network --ping-check refuses an address that
# answers a ping and sets a free one, in the adapter's subnet and in another that no route leads
# to (the pc has no default route, as on an isolated camera network), both where the user may
# open ICMP sockets (net.ipv4.ping_group_range covers its group) and where it may not (the range
# is empty, so the system's ping is run instead).
#   cli_user_lab_test.sh BUILD_DIR      (root; skips with 77 otherwise)
set -euo pipefail
build=$(cd "${1:?usage: cli_user_lab_test.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
netns_lab=$root/scripts/netns-lab
cli=$build/tools/cli/lorvane-cli
camsim=$build/tools/camsim/lorvane-camsim
[ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root (network namespaces)"; exit 77; }
command -v setpriv >/dev/null || { echo "SKIP: needs setpriv (util-linux)"; exit 77; }
[ -x "$cli" ] && [ -x "$camsim" ] || { echo "FAIL: build lorvane-cli and lorvane-camsim first"; exit 1; }

work=$(mktemp -d /tmp/lorvane-cli-user-XXXXXX)
lab=""
camsim_pid=""
cleanup() {
  [ -z "$camsim_pid" ] || kill "$camsim_pid" 2>/dev/null || true
  [ -z "$lab" ] || "$netns_lab" down "$lab" || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The user: nobody, with a home of its own; a program it cannot reach where it was built is
# copied to a folder it may only read.
uid=65534
gid=$(id -g "$uid" 2>/dev/null || echo 65534)
chmod 711 "$work"
mkdir -p "$work/home"
chown "$uid:$gid" "$work/home"
as_user=(setpriv --reuid="$uid" --regid="$gid" --clear-groups env HOME="$work/home"
  XDG_CONFIG_HOME="$work/home/.config")
# Sanitizer suppression files named in the environment must be readable by the user too.
for var in LSAN_OPTIONS TSAN_OPTIONS UBSAN_OPTIONS; do
  value=${!var:-}
  file=$(sed -n 's/.*suppressions=\([^:]*\).*/\1/p' <<<"$value")
  [ -n "$file" ] && [ -f "$file" ] || continue
  cp "$file" "$work/$var.supp"
  chmod 644 "$work/$var.supp"
  as_user+=("$var=${value/"$file"/"$work/$var.supp"}")
done
if ! "${as_user[@]}" test -x "$cli"; then
  mkdir -p "$work/bin"
  cp "$cli" "$work/bin/lorvane-cli"
  chmod 755 "$work/bin" "$work/bin/lorvane-cli"
  cli=$work/bin/lorvane-cli
fi
[ "$("${as_user[@]}" id -u)" = "$uid" ] || fail "setpriv did not make the user $uid"

description=$("$netns_lab" up --adapters 1 --prefix cliuser --owner-pid $$)
while IFS= read -r line; do
  declare "$line"
done <<<"$description"
lab=$LAB
[ -z "$("$netns_lab" exec "$PC_NS" -- ip route show default)" ] ||
  fail "the pc namespace has a default route"

# 10.77.1.2 is the camera namespace's own address: it answers a ping.
cat >"$work/cameras.json" <<'JSON'
[{"mac": "02-61-01-00-00-01", "ip": "10.77.1.30", "mask": "255.255.255.0"},
 {"mac": "02-61-01-00-00-02", "ip": "10.77.1.31", "mask": "255.255.255.0"}]
JSON
"$netns_lab" exec "$CAM_NS1" -- "$camsim" --cameras "$work/cameras.json" --quiet \
  --admin-user admin --admin-password secret1 --log "$work/cam.log" \
  --ready-file "$work/cam.ready" &
camsim_pid=$!
for _ in $(seq 100); do
  [ -s "$work/cam.ready" ] && break
  sleep 0.1
done
[ -s "$work/cam.ready" ] || fail "lorvane-camsim did not start"

# user_cli ARGS...: lorvane-cli as the user in the lab's pc namespace; sets status, out, err.
user_cli() {
  status=0
  "$netns_lab" exec "$PC_NS" -- "${as_user[@]}" LORVANE_PASSWORD=secret1 "$cli" "$@" \
    >"$work/out" 2>"$work/err" </dev/null || status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

user_cli discover --timeout 2 --format csv
[ "$status" -eq 0 ] || fail "discover as the user: exit $status: $err"
found=$(grep -Eo '^"?02-61-01-00-00-0[12]' <<<"$out" | tr -d '"' | sort | tr '\n' ' ')
[ "$found" = "02-61-01-00-00-01 02-61-01-00-00-02 " ] ||
  fail "discover as the user found \"$found\": $out"
echo "ok: discover as the user $uid lists both cameras"

# range WHAT: each ping configuration with what it means.
for range in "$gid $gid" "1 0"; do
  "$netns_lab" exec "$PC_NS" -- sysctl -qw net.ipv4.ping_group_range="$range"
  [ "$range" = "1 0" ] && how="no ICMP sockets for users: the system's ping" ||
    how="ICMP sockets for the user's group"
  user_cli set-network --mac 02-61-01-00-00-02 --user admin --ip 10.77.1.2 \
    --mask 255.255.255.0 --dns 8.8.8.8 --ping-check
  [ "$status" -eq 3 ] && [ "$err" = "IP address has existed, try other IP address please." ] ||
    fail "$how: an address that answers a ping: exit $status (3 expected): $out $err"
  user_cli set-network --mac 02-61-01-00-00-02 --user admin --ip 10.20.30.40 \
    --mask 255.255.255.0 --dns 8.8.8.8 --ping-check
  [ "$status" -eq 0 ] && [ "$out" = "Setting is OK." ] ||
    fail "$how: an address no route leads to: exit $status (0 expected): $out $err"
  user_cli set-network --mac 02-61-01-00-00-02 --user admin --ip 10.77.1.77 \
    --mask 255.255.255.0 --dns 8.8.8.8 --ping-check
  [ "$status" -eq 0 ] && [ "$out" = "Setting is OK." ] ||
    fail "$how: a free address: exit $status (0 expected): $out $err"
  echo "ok: $how: set-network --ping-check as the user refuses 10.77.1.2 (it answers) and sets" \
    "10.20.30.40 (no route) and 10.77.1.77"
done
sent=$(grep -c '\["IPADR","10\.20\.30\.40"\]' "$work/cam.log" || true)
[ "$sent" -ge 2 ] || fail "the camera received $sent settings for 10.20.30.40, not 2"
sent=$(grep -c '\["IPADR","10\.77\.1\.77"\]' "$work/cam.log" || true)
[ "$sent" -ge 2 ] || fail "the camera received $sent settings for 10.77.1.77, not 2"
! grep -q '\["IPADR","10\.77\.1\.2"\]' "$work/cam.log" ||
  fail "the refused address was sent to the camera"
echo "ok: the camera received the two free-address settings and never the refused one"
