#!/usr/bin/env bash
# Starts the program on its default data folder. Without a display (a server,
# a container) it runs under a virtual X server instead of failing.
set -euo pipefail
programa=${1:-build/src/zuq}
shift || true
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$programa" "$@"
fi
exec "$programa" "$@"
