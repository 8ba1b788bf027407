# Sourced by test.sh and run.sh with $root set to the checkout: sets the machine
# up and configures the build folder ($build: BUILD_DIR, or build/ under the
# checkout), through ccache when present so that a clone elsewhere on the same
# machine reuses the compiled objects.
bash "$root/scripts/setup.sh"

build=${BUILD_DIR:-$root/build}
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" >/dev/null
