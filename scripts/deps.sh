# Sourced by the scripts: installs the Debian packages the build needs when any is missing.
ZR_PACKAGES="cmake ninja-build g++ python3 ccache zlib1g-dev nlohmann-json3-dev libcurl4-openssl-dev
 libasio-dev libssl-dev libfmt-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
 libcpp-httplib-dev libsimdjson-dev"

zr_install_deps() {
  local missing=""
  for p in $ZR_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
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
