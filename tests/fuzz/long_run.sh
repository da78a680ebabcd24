#!/usr/bin/env bash
# The long fuzzing run: JOBS drivers of BUILD (a sanitizer build) in parallel for SECONDS,
# each with its own generator seed (FIRST_SEED, FIRST_SEED+1, ...). A driver that stops on a
# crash, a sanitizer report or a hang has its failing input copied to OUT/ and is started
# again with the next unused seed; inputs that break a rule are saved in OUT/ as they come.
# With FORK=1 every input runs in a child process, which also checks leaks (much slower).
# The seeds: tests/fuzz/seeds, the golden cases, the shared examples beside the checkout (if
# there), and the folders named in EXTRA_SEEDS (blank-separated).
#
#   tests/fuzz/long_run.sh build-asan 3600 8 1000 fuzz-findings
set -uo pipefail
build=${1:?usage: long_run.sh BUILD SECONDS [JOBS] [FIRST_SEED] [OUT]}
seconds=${2:?usage: long_run.sh BUILD SECONDS [JOBS] [FIRST_SEED] [OUT]}
jobs=${3:-4}
next_seed=${4:-1000}
out=$(realpath -m "${5:-fuzz-findings}")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
driver=$(realpath "$build/tests/fuzz/ardc_fuzz")
seeds=("$here/seeds" "$root/tests/golden/cases")
[ -d "$root/../shared/examples" ] && seeds+=("$root/../shared/examples")
for extra in ${EXTRA_SEEDS:-}; do seeds+=("$extra"); done
mkdir -p "$out"
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-exitcode=23}
fork=()
[ "${FORK:-0}" = 1 ] && fork=(--fork)
end=$((SECONDS + seconds))

# One worker: runs drivers one after another until the time is up.
worker() {
    local seed=$1 left log rc input
    while left=$((end - SECONDS)); [ "$left" -gt 0 ]; do
        log="$out/seed-$seed.log"
        "$driver" "${fork[@]}" --quiet --runs 0 --time "$left" --seed "$seed" \
            --faults "$out/rules-$seed" --seeds "${seeds[@]}" >"$log" 2>&1
        rc=$?
        if grep -q '^fuzz: .* runs in' "$log"; then
            grep '^fuzz: .* runs in' "$log" | sed "s/^/seed $seed: /"
        else
            # Stopped by a crash, a sanitizer report or a hang: keep its input.
            input=$(sed -n 's/^fuzz: the input of the failing run is //p' "$log" | tail -n 1)
            if [ -n "$input" ] && [ -f "$input" ]; then
                cp "$input" "$out/crash-$seed.input"
                rm -rf "$(dirname "$input")"
            fi
            echo "seed $seed: stopped (status $rc), see $log"
        fi
        seed=$((seed + jobs))
    done
}
for ((j = 0; j < jobs; j++)); do worker $((next_seed + j)) & done
wait
echo "findings in $out:"
ls "$out" | grep -v '\.log$' || echo "  none"
