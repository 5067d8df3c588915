#!/usr/bin/env bash
# Runs inside a D-Bus session of its own (dbus-run-session), as the window's user: switches the
# desktop's accessibility on as a desktop's setting does (the AT-SPI bus's IsEnabled), starts
# lorvane, runs the AT-SPI driver against it, then closes lorvane. Exit status: the driver's.
#   a11y_session.sh LORVANE TRACE DRIVER ARGS...
set -u
lorvane=$1 trace=$2 driver=$3
shift 3
# The AT-SPI bus is started on demand by the session bus (at-spi-bus-launcher).
for i in $(seq 50); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null 2>&1 && break
  sleep 0.1
done
"$lorvane" 2>"$trace" &
pid=$!
# The driver may read the window's memory figures.
export A11Y_LORVANE_PID=$pid
/usr/bin/python3 "$driver" "$@"
status=$?
# A driver that closed the window leaves a program that ends by itself, with status 0 (a
# sanitizer's leak report would make it another); any other is ended here.
for i in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
else
  wait "$pid"
  ended=$?
  if [ "$ended" -ne 0 ]; then
    echo "FAIL: lorvane ended with status $ended" >&2
    status=1
  fi
fi
exit $status
