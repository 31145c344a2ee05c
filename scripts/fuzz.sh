#!/bin/sh
# Builds the libFuzzer targets (clang, AddressSanitizer + UBSan) and runs
# each for a bounded time, all at once. Any finding fails the run; its input
# is left in build-fuzz/artifacts/ and belongs in
# tests/fuzz-regressions/<target>/ once fixed, where the normal tests replay it.
# The seed is fixed (FUZZ_SEED, default 1) so that a run can be repeated.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -e
cd "$(dirname "$0")/.."
seconds=${1:-30}
[ $# -gt 0 ] && shift
sh scripts/install-deps.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DJARN_FUZZ=ON > /dev/null
ninja -C build-fuzz $(for t in "$@"; do echo fuzz-$t; done)

targets="$*"
if [ -z "$targets" ]; then
    targets=$(cd build-fuzz/fuzz && ls fuzz-* | sed 's/^fuzz-//')
fi

mkdir -p build-fuzz/artifacts
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Allocations over 512 MB fail as they would on a small machine, instead of
# ending the run: a picture of gigabytes is legal, only slow to search.
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1:max_allocation_size_mb=512
export LSAN_OPTIONS=suppressions=$(pwd)/tests/lsan.supp
pids=""
for t in $targets; do
    corpus=build-fuzz/corpus/$t
    sh fuzz/seeds.sh "$t" "$corpus"
    [ -d "tests/fuzz-regressions/$t" ] && cp tests/fuzz-regressions/$t/* "$corpus/" 2>/dev/null || true
    ./build-fuzz/fuzz/fuzz-$t "$corpus" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
        -max_len=65536 -seed=${FUZZ_SEED:-1} -print_final_stats=0 -artifact_prefix="build-fuzz/artifacts/$t-" \
        > "build-fuzz/fuzz-$t.log" 2>&1 &
    pids="$pids $!:$t"
done

failed=0
for entry in $pids; do
    pid=${entry%%:*}
    t=${entry#*:}
    if wait "$pid"; then
        echo "fuzz $t: no finding in ${seconds}s ($(grep -c '' build-fuzz/corpus/$t/* 2>/dev/null | wc -l) inputs)"
    else
        echo "fuzz $t: FOUND A FAULT"
        tail -n 40 "build-fuzz/fuzz-$t.log"
        failed=1
    fi
done
exit $failed
