#!/bin/sh
# Rebuild every picture under data/img (and the region table the asset test reads) from art/.
# Needs Debian's python3 with Pillow (python3-pil) and the DejaVu and Noto CJK fonts.
set -e
cd "$(dirname "$0")/.."
exec /usr/bin/python3 art/build.py "$@"
