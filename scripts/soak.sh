#!/usr/bin/env bash
# Soak runs of the shipped game at full load with every check on, side by side.
# Usage: soak.sh PROGRAM OUT_DIR short|day
#   short: two hours of play as four half-hours, and an hour of random touches as four
#          quarter-hours (seeds 1-8), each with scene reloads from the save
#   day:   24 hours of play with 24 reloads, and an hour of random touches with 4 reloads
# Each run writes OUT_DIR/<name>.log and its report files to OUT_DIR/<name>/.
set -u
program=$1
out=$2
length=$3

runs=()
case "$length" in
short)
    for seed in 1 2 3 4; do runs+=("play$seed --hours 0.5 --reloads 2 --seed $seed"); done
    for seed in 5 6 7 8; do runs+=("fingers$seed --hours 0.25 --reloads 1 --random-fingers --seed $seed"); done
    ;;
day)
    runs+=("day --hours 24 --reloads 24 --seed 1")
    runs+=("fingers --hours 1 --reloads 4 --random-fingers --seed 2")
    ;;
*)
    echo "soak.sh: length is short or day, not '$length'" >&2
    exit 2
    ;;
esac

mkdir -p "$out"
start=$(date +%s)
pids=()
names=()
for run in "${runs[@]}"; do
    read -r name args <<<"$run"
    # shellcheck disable=SC2086
    "$program" simulate --soak --check-invariants --quiet $args --report "$out/$name" >"$out/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
done

failed=0
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        # The run's summary, then a line per building it played.
        grep -h "^simulate: [0-9]* purchases in\|^simulate: building " "$out/${names[$i]}.log" |
            sed "s/^/soak ${names[$i]}: /"
    else
        failed=1
        echo "soak ${names[$i]}: FAILED, see $out/${names[$i]}.log:"
        tail -n 20 "$out/${names[$i]}.log"
    fi
    grep -h "resident memory [0-9]" "$out/${names[$i]}.log" | sed "s/^/soak ${names[$i]}: /"
done
echo "soak: ${#runs[@]} run(s) in $(($(date +%s) - start)) s"
exit $failed
