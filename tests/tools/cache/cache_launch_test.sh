#!/bin/sh
# tools/cache-launch: a precompiled header compiled again after its headers changed holds the
# new headers, though the old precompiled header, served before by the cache, is still there.
# Without removing it first, the cache takes the old header for the compile's input and answers
# with the header it made from it the last time.
set -eu
launch=$1
command -v ccache >/dev/null 2>&1 || { echo "ccache is not installed: nothing to check"; exit 0; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
export CCACHE_DIR="$dir/cache"
unset CCACHE_DISABLE
echo 'struct A { int a; };' > h.h
echo '#include "h.h"' > p.hxx
: > p.hxx.cxx
compile() { "$launch" ccache c++ -x c++-header -include p.hxx -o p.hxx.gch -c p.hxx.cxx; }
compile
cp p.hxx.gch first.gch
compile                  # the same headers: the answer is the cached header
cp first.gch p.hxx.gch   # the tree holds the header the cache served
sleep 1
echo 'struct A { int a; int addedField; };' > h.h
compile
if ! grep -q addedField p.hxx.gch; then
  echo "the precompiled header was not made from the changed header"
  exit 1
fi
echo 'int main() { A x; x.addedField = 1; return x.a * 0; }' > m.cpp
"$launch" ccache c++ -include p.hxx -Winvalid-pch -c m.cpp -o m.o
echo "ok"
