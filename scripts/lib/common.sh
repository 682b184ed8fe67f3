# Shared by the scripts: the project's folders, building, and a Wine to run the results in.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$root/build
stage=$build/stage

source "$root/scripts/lib/wavpack.sh"

# build_preset PRESET [TARGET...]: says nothing unless it fails or has real work to do.
build_preset() {
    local preset=$1 log
    shift
    mkdir -p "$build"
    log=$build/$preset.log
    if [ ! -f "$build/$preset/build.ninja" ]; then
        echo "Making the $preset build; the first time takes a few minutes." >&2
        cmake -S "$root" --preset "$preset" >"$log" 2>&1 || { cat "$log" >&2; return 1; }
    fi
    ninja -C "$build/$preset" --quiet "$@" >"$log" 2>&1 || { cat "$log" >&2; return 1; }
}

# use_wine NAME: points Wine at the prefix build/NAME, which is made on first use.
use_wine() {
    export WINEPREFIX=$build/$1 WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
    # No installers for .NET or a browser, no desktop menu entries, and no debugger that waits after a crash.
    export WINEDLLOVERRIDES='mscoree=;mshtml=;winemenubuilder.exe=;winedbg.exe='
    # Wine takes the encoding of file names and arguments from the locale.
    [ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
    if [ ! -f "$WINEPREFIX/.ready" ]; then
        mkdir -p "$WINEPREFIX"
        env -u DISPLAY wineboot --init >"$build/$1.log" 2>&1 || { cat "$build/$1.log" >&2; return 1; }
        wineserver --wait
        touch "$WINEPREFIX/.ready"
    fi
}
