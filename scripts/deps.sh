# Sourced by the scripts: installs the Debian packages the build needs when any is missing.
ZR_PACKAGES="cmake ninja-build g++ python3 ccache zlib1g-dev nlohmann-json3-dev libcurl4-openssl-dev
 libasio-dev libssl-dev libfmt-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
 libcpp-httplib-dev libsimdjson-dev libdeflate-dev lld libicu-dev clang-format
 libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core fonts-nanum xvfb xauth"

# The compiler cache sees paths relative to the checkout and ignores the build folder's own path,
# so a clean clone in another folder reuses what the developer's own builds put in the cache.
_zr_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$_zr_root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"

zr_install_deps() {
  local missing="" installed
  # One query for all of them (a query per package takes a good part of a second).
  installed=" $( { dpkg-query -W -f='${Package} ${Status}\n' $ZR_PACKAGES 2>/dev/null || true; } | sed -n 's/ install ok installed$//p' | tr '\n' ' ') "
  for p in $ZR_PACKAGES; do
    case "$installed" in *" $p "*) ;; *) missing="$missing $p" ;; esac
  done
  [ -z "$missing" ] && return 0
  echo "installing:$missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
}

zr_jobs() {
  local n
  n=$(nproc 2>/dev/null || echo 4)
  echo "${ZR_JOBS:-$n}"
}

# zr_configure BUILD_DIR CMAKE_ARGS...: configures the build tree with CMake and Ninja only when
# needed: when there is no tree yet, when a CMakeLists.txt, a .cmake file or the component-table
# generator (whose output list is read while configuring) is newer than the tree's cache, when
# the arguments or the compilers differ from the last configure made here, or when the cache was
# written since (a configure by hand may have changed the options). Otherwise the build's own
# check of its globs and CMake files is enough.
zr_configure() {
  local build
  build=$(mkdir -p "$1" && cd "$1" && pwd)
  shift
  local root_dir
  root_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  local stamp="$build/zr-configure.args"
  local want
  want="$(printf '%s\n' "$@" "CC=${CC:-}" "CXX=${CXX:-}")"
  if [ -f "$build/CMakeCache.txt" ] && [ -f "$build/build.ninja" ] && [ -f "$stamp" ] &&
     [ "$(cat "$stamp")" = "$want" ] && [ ! "$build/CMakeCache.txt" -nt "$stamp" ] &&
     [ -z "$(find "$root_dir" \( -path "$root_dir/build" -o -path "$build" -o -path "$root_dir/.git" \) -prune -o \
              \( -name CMakeLists.txt -o -name '*.cmake' -o -path "$root_dir/tools/ecsgen/*.py" \) \
              -newer "$build/CMakeCache.txt" -print -quit)" ]; then
    return 0
  fi
  rm -f "$stamp"
  cmake -S "$root_dir" -B "$build" -G Ninja "$@"
  printf '%s\n' "$want" > "$stamp"
}
