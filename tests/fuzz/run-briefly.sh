#!/usr/bin/env bash
# Runs one fuzz target for a bounded time on a copy of its seed corpus; the figures of the run
# (runs, executions a second, coverage) come last.
set -euo pipefail
target=$1 seeds=$2 seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
export QT_QPA_PLATFORM=offscreen
"$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$work"
