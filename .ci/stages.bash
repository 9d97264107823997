# A small stage runner for .ci/run (sourced). A stage is a command run in the background with
# its output in its own log, build/ci/NAME.log; a stage can wait for others to pass first:
#
#   stage NAME COMMAND ARGS...              starts now
#   stage NAME after A B -- COMMAND ARGS... starts once A and B have passed (skipped if one failed)
#   finish [PATTERN...]                     waits for every stage, prints the log of each failed
#                                           one whole, the lines of the logs that match a
#                                           PATTERN (grep -E), then every stage's time; fails if
#                                           a stage did
#
# COMMAND may be a function of the calling script; it runs under `set -e` in a subshell of its
# own. A stage's outcome lands in build/ci/NAME.status: "passed|failed|skipped WALL USER SYS".

ci_logs=${CI_LOGS:-build/ci}
ci_started=$(date +%s)
ci_stages=()
ci_pids=()
rm -rf "$ci_logs"
mkdir -p "$ci_logs"

ci_say() {
    printf '[%4d s] %s\n' "$(($(date +%s) - ci_started))" "$*"
}

stage() {
    local name=$1
    shift
    local deps=()
    if [ "${1:-}" = after ]; then
        shift
        while [ "$1" != -- ]; do
            deps+=("$1")
            shift
        done
        shift
    fi
    ci_stages+=("$name")
    ci_run_stage "$name" "${deps[@]}" -- "$@" &
    ci_pids+=($!)
}

ci_run_stage() {
    local name=$1
    shift
    local deps=()
    while [ "$1" != -- ]; do
        deps+=("$1")
        shift
    done
    shift
    local log=$ci_logs/$name.log status=$ci_logs/$name.status dep
    for dep in "${deps[@]}"; do
        while [ ! -e "$ci_logs/$dep.status" ]; do sleep 0.5; done
        if [ "$(cut -d ' ' -f 1 "$ci_logs/$dep.status")" != passed ]; then
            echo "skipped 0 0 0" >"$status"
            ci_say "$name skipped: $dep did not pass"
            return 0
        fi
    done
    ci_say "$name started"
    local TIMEFORMAT='%R %U %S' rc
    set +e
    { time { (
        set -e
        "$@"
    ) >"$log" 2>&1; }; } 2>"$status.time"
    rc=$?
    set -e
    if [ "$rc" = 0 ]; then
        echo "passed $(cat "$status.time")" >"$status"
    else
        echo "failed $(cat "$status.time")" >"$status"
    fi
    rm -f "$status.time"
    ci_say "$name $(cut -d ' ' -f 1 "$status") in $(awk '{ printf "%.0f", $2 }' "$status") s"
}

finish() {
    local failed=0 name pid result wall user sys
    for pid in "${ci_pids[@]}"; do wait "$pid" || true; done
    for name in "${ci_stages[@]}"; do
        read -r result wall user sys <"$ci_logs/$name.status"
        if [ "$result" = failed ]; then
            failed=1
            echo
            echo "======== $name failed; its whole log ($ci_logs/$name.log):"
            cat "$ci_logs/$name.log"
            echo "======== end of $name"
        fi
    done
    echo
    local pattern
    for pattern in "$@"; do
        for name in "${ci_stages[@]}"; do
            grep -hE "$pattern" "$ci_logs/$name.log" 2>/dev/null || true
        done
    done
    echo "stage                 result    wall s     CPU s"
    for name in "${ci_stages[@]}"; do
        read -r result wall user sys <"$ci_logs/$name.status"
        awk -v n="$name" -v r="$result" -v w="$wall" -v u="$user" -v s="$sys" \
            'BEGIN { printf "%-21s %-7s %8.0f %9.0f\n", n, r, w, u + s }'
    done
    printf 'whole run: %d s wall; load average at the end: %s\n' \
        "$(($(date +%s) - ci_started))" "$(cut -d ' ' -f 1-3 /proc/loadavg)"
    for name in "${ci_stages[@]}"; do
        [ "$(cut -d ' ' -f 1 "$ci_logs/$name.status")" = passed ] || failed=1
    done
    return "$failed"
}
