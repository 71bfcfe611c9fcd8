# Sourced by the scripts: installs the Debian packages the build needs when any is missing.
ZR_PACKAGES="cmake ninja-build g++ python3 ccache zlib1g-dev nlohmann-json3-dev libcurl4-openssl-dev
 libasio-dev libssl-dev libfmt-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
 libcpp-httplib-dev libsimdjson-dev libdeflate-dev lld libicu-dev clang libclang-rt-dev clang-format
 libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core fonts-nanum xvfb xauth"

# The compiler cache sees paths relative to the checkout and ignores the build folder's own path,
# so a clean clone in another folder reuses what the developer's own builds put in the cache.
_zr_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$_zr_root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"

# zr_install_deps: installs, with apt-get (as root or through sudo), exactly the packages of
# ZR_PACKAGES that dpkg does not list as installed. dpkg-query exits non-zero when it knows none
# or only some of the packages asked about (a fresh machine), so its status is not an answer:
# only the lines it prints are. A failed install names the packages and stops the script.
zr_install_deps() {
  local missing="" installed p
  # One query for all of them (a query per package takes a good part of a second).
  # shellcheck disable=SC2086
  installed=" $( { dpkg-query -W -f='${Package} ${Status}\n' $ZR_PACKAGES 2>/dev/null || true; } |
                 sed -n 's/ install ok installed$//p' | tr '\n' ' ') "
  for p in $ZR_PACKAGES; do
    case "$installed" in *" $p "*) ;; *) missing="$missing $p" ;; esac
  done
  [ -z "$missing" ] && return 0
  echo "installing:$missing"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "these packages are missing and installing them needs root or sudo:$missing" >&2
      return 1
    fi
    sudo="sudo"
  fi
  # shellcheck disable=SC2086
  if ! _zr_apt_get $sudo update -qq ||
     ! _zr_apt_get $sudo install -y -qq $missing; then
    echo "could not install:$missing (the package manager's message is above)" >&2
    return 1
  fi
}

# _zr_lock_holder PID: "process N (NAME)" for a process holding one of the package manager's
# locks (ZR_APT_LOCK_FILES, default dpkg's and apt's own) that is neither PID nor one of its
# descendants; fails when there is none. Read from /proc/locks, so it needs no tool that a fresh
# machine lacks.
_zr_lock_holder() {
  local ours=$1 f dev id line p
  [ -r /proc/locks ] || return 1
  for f in ${ZR_APT_LOCK_FILES:-/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock}; do
    dev=$(stat -L -c %D "$f" 2>/dev/null) || continue
    dev=$((16#$dev))
    id=$(printf '%02x:%02x:%s' $(((dev >> 8) & 0xfff)) $(((dev & 0xff) | ((dev >> 12) & 0xfff00))) "$(stat -L -c %i "$f")")
    # "N: POSIX ADVISORY WRITE PID MAJ:MIN:INODE START END"; a waiter's line has "->" after N:.
    while read -r -a line; do
      [ "${line[1]:-}" != "->" ] && [ "${line[5]:-}" = "$id" ] || continue
      p=${line[4]}
      while [ -n "$p" ] && [ "$p" -gt 1 ] && [ "$p" != "$ours" ]; do
        p=$(sed -n 's/^PPid:[[:space:]]*//p' "/proc/$p/status" 2>/dev/null || true)
      done
      [ "$p" = "$ours" ] && continue
      echo "process ${line[4]} ($(cat "/proc/${line[4]}/comm" 2>/dev/null || echo unknown))"
      return 0
    done < /proc/locks
  done
  return 1
}

# _zr_lock_watch PID: while PID (an apt-get) runs, says that it waits for the package manager's
# lock and who holds it, when another process does: once at the start and then every
# ZR_APT_LOCK_NOTE seconds (default 30) while it is still held. apt-get's own output waits in a
# file until it ends, so a wait of minutes would otherwise print nothing.
_zr_lock_watch() {
  local ours=$1 every=${ZR_APT_LOCK_NOTE:-30} start=$SECONDS said="" holder
  while kill -0 "$ours" 2>/dev/null; do
    if holder=$(_zr_lock_holder "$ours"); then
      if [ -z "$said" ] || [ $((SECONDS - said)) -ge "$every" ]; then
        echo "apt-get is waiting for the package manager's lock, held by $holder ($((SECONDS - start)) s so far)"
        said=$SECONDS
      fi
    fi
    sleep 0.5
  done
}

# _zr_apt_get [sudo] ARGS...: apt-get ARGS, waiting while another package manager holds its lock
# (a new machine's own updates run in its first minutes): apt-get waits for dpkg's lock itself
# (DPkg::Lock::Timeout), saying so while it waits (_zr_lock_watch), and a run refused by a lock
# (the package lists' among them) is tried again every ZR_APT_LOCK_POLL seconds, up to
# ZR_APT_LOCK_WAIT seconds in all (default 5 minutes), saying that it waits. Any other failure,
# or a lock still held at the end, is the command's failure, with apt-get's message.
_zr_apt_get() {
  local sudo=""
  if [ "$1" = sudo ]; then sudo=sudo; shift; fi
  local wait=${ZR_APT_LOCK_WAIT:-300} poll=${ZR_APT_LOCK_POLL:-5} start=$SECONDS status err locked apt watch
  err=$(mktemp)
  while true; do
    status=0
    DEBIAN_FRONTEND=noninteractive $sudo apt-get "$1" -o DPkg::Lock::Timeout="$wait" "${@:2}" 2> "$err" &
    apt=$!
    _zr_lock_watch "$apt" &
    watch=$!
    wait "$apt" || status=$?
    kill "$watch" 2>/dev/null || true
    wait "$watch" 2>/dev/null || true
    locked=""
    if [ "$status" -ne 0 ] && grep -q -e 'Could not get lock' -e 'Unable to lock' -e 'Unable to acquire the dpkg frontend lock' "$err"; then
      locked=$(grep -m1 -o 'held by process .*' "$err" || echo "apt-get $1")
    fi
    if [ -n "$locked" ] && [ $((SECONDS - start)) -lt "$wait" ]; then
      echo "another package manager holds the lock ($locked): waiting ($((SECONDS - start)) s of $wait s)"
      sleep "$poll"
      continue
    fi
    cat "$err" >&2
    rm -f "$err"
    [ -z "$locked" ] || echo "the package manager's lock was still held after $wait s ($locked)" >&2
    return "$status"
  done
}

# zr_trap_errors NAME: makes a script that stops on an error say where: the step it was in
# (zr_step) and the command that failed, with its exit status, instead of ending silently.
zr_trap_errors() {
  ZR_SCRIPT_NAME=$1
  ZR_STEP="starting"
  set -o errtrace
  trap '_zr_status=$?; echo "$ZR_SCRIPT_NAME: stopped in step \"$ZR_STEP\": \"$BASH_COMMAND\" failed (exit $_zr_status)" >&2' ERR
}

# zr_step TEXT: names the step the script is in, for the error trap.
zr_step() {
  ZR_STEP=$1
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
