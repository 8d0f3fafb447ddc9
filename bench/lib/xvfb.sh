# Sourced by the window benchmarks: a private Xvfb of WxH (default 1280x720)
# drawn by Mesa's software GL, stopped when the script exits.
#   start_xvfb WORKDIR [WxH]   sets DISPLAY and LIBGL_ALWAYS_SOFTWARE=1
# XVFB_PREFIX (e.g. "taskset -c 0-7") runs the server pinned like the programs.
start_xvfb() {
  local work=$1 size=${2:-1280x720}
  command -v Xvfb >/dev/null || { echo "$(basename "$0"): Xvfb is not installed" >&2; exit 1; }
  # Xvfb picks a free display itself and writes its number to fd 9.
  ${XVFB_PREFIX:-} Xvfb -displayfd 9 -screen 0 "${size}x24" -nolisten tcp 9>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "$(basename "$0"): Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  export LIBGL_ALWAYS_SOFTWARE=1
}

stop_xvfb() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
}
