#!/bin/sh
# Rebuilds the game's sound effects (data/SE/*.wav) and music (data/BGM/*.ogg) from the recipes
# and scores here, then checks them. Needs Debian's python3, sox and vorbis-tools (oggenc, oggdec).
#   art/sound/build.sh            everything
#   art/sound/build.sh --check    only the checks of what is in data/
set -e
here=$(cd "$(dirname "$0")" && pwd)
data="$here/../../data"
py=/usr/bin/python3
[ -x "$py" ] || py=python3
for tool in sox oggenc oggdec; do
    command -v "$tool" >/dev/null || { echo "build.sh: $tool is missing (apt-get install sox vorbis-tools)" >&2; exit 1; }
done
cd "$here"
if [ "$1" != "--check" ]; then
    echo "effects:"
    "$py" effects.py "$data/SE"
    echo "music:"
    "$py" music.py "$data/BGM"
fi
echo "checks:"
"$py" check.py "$data"
