# Sourced by test.sh and run.sh with $root set to the checkout and $kind set to
# "test" or "run": sets the machine up and configures the build folder ($build).
#   test: build/ (BUILD_DIR), clang 14 at -O1 with line tables (-gline-tables-only), AddressSanitizer and
#         UndefinedBehaviorSanitizer; every test and fuzz harness, no benchmarks.
#   run:  build/optimized/ (RUN_BUILD_DIR), optimized with debug information; the
#         programs and the benchmarks.
# Compiles go through ccache when present, so that a clone elsewhere on the same
# machine reuses the compiled objects.
bash "$root/scripts/setup.sh"

launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  # Precompiled headers: the compiles that include one are cached by its contents.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  ccache --max-size=20G >/dev/null 2>&1 || true
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

case "${kind:-test}" in
  test)
    build=${BUILD_DIR:-$root/build}
    cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" \
      -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
      -DCMAKE_BUILD_TYPE=Sanitize -DSUITE_SANITIZE=ON >/dev/null
    ;;
  run)
    build=${RUN_BUILD_DIR:-$root/build/optimized}
    cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" \
      -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_SANITIZE=OFF >/dev/null
    ;;
esac
