#!/usr/bin/env bash
# Cross-builds the part of Qt that Vorquel uses (Core, Gui, Widgets, the
# windows platform plugin, the Vista style and the JPEG image plugin) as
# 64-bit Windows DLLs with MinGW-w64, from Debian's own qt6-base source, since
# Debian packages no Qt for Windows. Installs it under
#   ${XDG_CACHE_HOME:-~/.cache}/vorquel/qt-<version>-mingw-<hash of this script>
# and prints that prefix as the last line of stdout, at once when it is there:
#   prefix=$(bash scripts/build-qt-windows.sh | tail -1)
# Everything else goes to stderr. The build takes most of an hour on two cores.
# Safe to run again after an interruption: the build resumes, and the prefix
# counts only once its stamp, written last, is there.
# NICE runs the heavy steps behind other work: a niceness (NICE=19 means
# `nice -n 19 ionice -c3`) or a command (NICE="nice -n 10"). JOBS defaults to
# every core.
set -euo pipefail
# Braced so that bash reads it whole before it runs: an edit during the long
# build cannot change the running script.
{
exec 3>&1 1>&2

here=$(cd "$(dirname "$0")/.." && pwd)
self="$here/scripts/$(basename "$0")"
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vorquel
jobs=${JOBS:-$(nproc)}
case ${NICE:-} in
  '') nice_cmd=() ;;
  *[!0-9]*) read -ra nice_cmd <<<"$NICE" ;;
  *) nice_cmd=(nice -n "$NICE" ionice -c3) ;;
esac

# Qt's host tools (moc, rcc, uic) come from Debian's Qt and must be of the
# version they build for, so that version is the one fetched and built.
qt_source_version() {
  dpkg-query -W -f='${source:Version}' qt6-base-dev-tools 2>/dev/null || true
}
prefix_for() { # <source version>
  local upstream=${1#*:}
  upstream=${upstream%%[+~-]*}
  echo "$cache/qt-$upstream-mingw-$(sha256sum "$self" | cut -c1-12)"
}
stamp=.vorquel-complete

source_version=$(qt_source_version)
if [ -n "$source_version" ] && [ -f "$(prefix_for "$source_version")/$stamp" ]; then
  prefix_for "$source_version" >&3
  exit 0
fi

bash "$here/scripts/install-tool-deps.sh" qt-windows
source_version=$(qt_source_version)
prefix=$(prefix_for "$source_version")
work="$prefix.work"
downloads="$cache/qt6-base-$source_version-source"
mkdir -p "$cache"

# One build per prefix at a time; a second run waits and then finds it done.
exec 9>"$prefix.lock"
flock 9
if [ -f "$prefix/$stamp" ]; then
  echo "$prefix" >&3
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
apt=("${sudo[@]}" apt-get -q -o DPkg::Lock::Timeout=900)

# `apt-get source` needs the source index: a deb-src entry that mirrors the
# machine's deb entries.
if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package:'; then
  sources=/etc/apt/sources.list.d/debian.sources
  echo "Adding a deb-src entry beside $sources"
  sed 's/^Types: deb$/Types: deb-src/' "$sources" |
    "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  "${apt[@]}" update
fi

mkdir -p "$downloads"
(cd "$downloads" && apt-get -q source --download-only "qt6-base=$source_version")

if [ ! -d "$work/source" ]; then
  echo "Unpacking qt6-base $source_version"
  rm -rf "$work"
  mkdir -p "$work"
  "${nice_cmd[@]}" dpkg-source -x "$downloads"/qt6-base_"${source_version#*:}".dsc "$work/source.part" >/dev/null
  mv "$work/source.part" "$work/source"
fi

qt_flags=(
  -prefix "$prefix"
  -release                   # the program ships optimised DLLs only
  -shared                    # DLLs: the platform and style plugins load beside them
  -xplatform win32-g++       # Qt's MinGW target
  -qt-host-path /usr         # moc, rcc and uic are Debian's, of the same version
  -nomake tests              # nothing but the libraries and plugins
  -nomake examples           # nothing but the libraries and plugins
  -no-opengl                 # the program paints with the raster engine
  -no-dbus                   # no session bus on Windows
  -no-icu                    # Windows' own collation and text boundaries do
  -no-pkg-config             # it would hand over the build machine's Linux libraries
  -no-freetype               # Windows draws text itself (DirectWrite, GDI)
  -qt-zlib                   # Debian has no MinGW build of it: Qt's bundled copy
  -qt-libpng                 # Debian has no MinGW build of it: Qt's bundled copy
  -qt-libjpeg                # the pictures are JPEG; bundled, so qjpeg needs no other DLL
  -qt-harfbuzz               # Debian has no MinGW build of it: Qt's bundled copy
  -qt-pcre                   # Debian has no MinGW build of it: Qt's bundled copy
  -qt-doubleconversion       # Debian has no MinGW build of it: Qt's bundled copy
  -no-feature-network        # the program opens no connection
  -no-feature-sql            # the program keeps no database
  -no-feature-printsupport   # the program prints nothing
  -no-feature-xml            # the program reads no XML
  -no-feature-concurrent     # the program runs no thread pool
  -no-feature-testlib        # the tests run on Linux
  -no-feature-tabletevent    # Debian's source drops wintab, and MinGW has no wintab.h
  -no-feature-vulkan         # the program paints with the raster engine
  -no-feature-zstd           # no compressed resources, and no MinGW zstd
  -no-feature-gif            # the pictures are JPEG: no GIF plugin
  -no-feature-ico            # the pictures are JPEG: no ICO plugin
  -no-feature-direct2d1_1    # no Direct2D platform plugin; direct2d stays, for DirectWrite fonts
)
cmake_flags=(
  -G Ninja
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-qt.cmake"
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"
)

minutes() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }

# A failed step shows the end of its log; the whole log stays in the work folder.
run_logged() { # <log> <command…>
  local log=$1
  shift
  if ! "$@" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "Failed; the whole log is $log"
    exit 1
  fi
}

# A configure that did not finish leaves a tree that cannot be trusted: start over.
if [ ! -f "$work/build/.configured" ]; then
  echo "Configuring Qt $source_version for Windows ($work/build)"
  rm -rf "$work/build"
  mkdir -p "$work/build"
  start=$SECONDS
  (cd "$work/build" && run_logged "$work/configure.log" \
    "${nice_cmd[@]}" "$work/source/configure" "${qt_flags[@]}" -- "${cmake_flags[@]}")
  echo "Configured in $(minutes $((SECONDS - start)))"
  touch "$work/build/.configured"
fi

# ninja's [n/N] lines, one every 50 steps, with the time since the build began.
progress() {
  local start=$SECONDS last=0 line
  while IFS= read -r line; do
    if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      local n=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
      if ((n - last >= 50 || n == total)); then
        last=$n
        echo "[$n/$total] $(minutes $((SECONDS - start)))"
      fi
    elif [[ $line == FAILED:* ]]; then
      echo "$line"
    fi
  done
}

echo "Building with $jobs jobs"
start=$SECONDS
if ! "${nice_cmd[@]}" ninja -C "$work/build" -j "$jobs" 2>&1 | tee "$work/build.log" | progress; then
  grep -A 30 '^FAILED:' "$work/build.log" | head -n 80 || tail -n 60 "$work/build.log"
  echo "Failed; the whole log is $work/build.log"
  exit 1
fi
build_seconds=$((SECONDS - start))
echo "Built in $(minutes $build_seconds)"

rm -rf "$prefix"
run_logged "$work/install.log" "${nice_cmd[@]}" cmake --install "$work/build"
printf 'qt6-base %s\nbuilt in %s s\n' "$source_version" "$build_seconds" >"$prefix/$stamp"
echo "Installed $(du -sh "$prefix" | cut -f1) in $prefix"
rm -rf "$work"
echo "$prefix" >&3
exit 0
}
