# The WavPack library for the target. Debian has no Windows build of it, so unless the cross toolchain already has
# one, Debian's source package is fetched and cross-built under build/wavpack, once.

wavpack=$build/wavpack
wavpack_sysroot=/usr/x86_64-w64-mingw32

# ensure_wavpack: quick when the library is there already.
ensure_wavpack() {
    [ ! -f "$wavpack/prefix/.ready" ] || return 0
    # What CMake finds first; see cmake/WavPack.cmake.
    local config
    for config in "$wavpack_sysroot"/{cmake,lib/cmake/WavPack}/wavpack-config.cmake; do
        [ ! -f "$config" ] || return 0
    done
    echo "Building the WavPack library from Debian's sources; this is done once." >&2
    rm -rf "$wavpack"
    mkdir -p "$wavpack"
    local log=$wavpack/build.log
    if ! fetch_wavpack_source >"$log" 2>&1 || ! cross_build_wavpack >>"$log" 2>&1; then
        cat "$log" >&2
        return 1
    fi
    touch "$wavpack/prefix/.ready"
}

# Writes to stdout the machine's package sources with each "deb" entry turned into "deb-src", in the one-line and
# the deb822 forms.
wavpack_source_entries() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file"
    done
}
wavpack_source_parts() {
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        # Every stanza that offers binary packages offers their sources too.
        sed 's/^Types:.*\bdeb\b.*$/Types: deb-src/' "$file"
        echo
    done
}

# apt-get with lists, cache and sources of its own, so that the machine's state is not touched.
wavpack_apt() {
    apt-get -q -o Dir::Etc::sourcelist="$wavpack/apt/sources.list" -o Dir::Etc::sourceparts="$wavpack/apt/parts" \
        -o Dir::State::lists="$wavpack/apt/lists" -o Dir::Cache="$wavpack/apt/cache" "$@"
}

fetch_wavpack_source() {
    mkdir -p "$wavpack/apt/parts" "$wavpack/apt/lists/partial" "$wavpack/apt/cache/archives/partial" "$wavpack/source"
    wavpack_source_entries >"$wavpack/apt/sources.list"
    wavpack_source_parts >"$wavpack/apt/parts/machine.sources"
    wavpack_apt update
    (cd "$wavpack/source" && wavpack_apt source wavpack)
}

cross_build_wavpack() {
    local source
    source=$(find "$wavpack/source" -mindepth 1 -maxdepth 1 -type d -name 'wavpack-*' | head -n 1)
    [ -n "$source" ] || { echo "No WavPack sources were unpacked." >&2; return 1; }
    # The assembler must be named, or the build machine's own is taken silently and the link fails.
    cmake -S "$source" -B "$wavpack/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
        -DCMAKE_ASM_COMPILER=x86_64-w64-mingw32-gcc-posix -DCMAKE_ASM-ATT_COMPILER=x86_64-w64-mingw32-as \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$wavpack/prefix" -DBUILD_SHARED_LIBS=OFF \
        -DWAVPACK_BUILD_PROGRAMS=OFF -DWAVPACK_BUILD_COOLEDIT_PLUGIN=OFF -DWAVPACK_BUILD_WINAMP_PLUGIN=OFF \
        -DBUILD_TESTING=OFF -DWAVPACK_BUILD_DOCS=OFF -DWAVPACK_INSTALL_DOCS=OFF -DWAVPACK_ENABLE_LIBCRYPTO=OFF \
        -DWAVPACK_ENABLE_DSD=ON -DWAVPACK_ENABLE_ASM=ON
    ninja -C "$wavpack/build" install
}
