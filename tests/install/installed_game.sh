#!/usr/bin/env bash
# Installs the built game into a throw-away prefix and plays it from there, started from a
# folder far from the source tree: the installed binary must find the installed data, still
# search an --assets folder first, and bring what a desktop needs, valid.
# Usage: installed_game.sh CMAKE BUILD_DIR APP_ID GAMES_DIR GAME_DATA_DIR (the last two under the prefix)
set -euo pipefail
cmake=$1 build=$2 app_id=$3 games_dir=$4 data_dir=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
game=$prefix/$games_dir/kerbside
data=$prefix/$data_dir
mkdir "$work/elsewhere"
cd "$work/elsewhere"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

echo "-- validate and the headless demo, installed"
"$game" validate || fail "the installed data does not validate"
"$game" --headless --temp-data-dir --offline >"$work/demo.txt" || { cat "$work/demo.txt"; fail "the installed demo failed"; }

echo "-- the installed data is what the game reads, after any --assets folder"
mkdir -p "$work/assets/scenes"
cp "$data/scenes/MenuScene.json" "$work/assets/scenes/"
echo '{ "objects": [' >"$data/scenes/MenuScene.json"
if "$game" validate >"$work/spoilt.txt"; then
  fail "validate passed on a spoilt installed scene: the game read other data"
fi
grep -q MenuScene "$work/spoilt.txt" || fail "the spoilt scene is not the fault reported: $(cat "$work/spoilt.txt")"
"$game" --assets "$work/assets" validate >/dev/null || fail "an --assets folder does not come before the installed data"

echo "-- the desktop's files"
share=$prefix/share
desktop=$share/applications/$app_id.desktop
metainfo=$share/metainfo/$app_id.metainfo.xml
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ -s "$icon" ] || fail "no ${size}x${size} icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r width height < <(od --endian=big -An -tu4 -j16 -N8 "$icon")
  [ "$width $height" = "$size $size" ] || fail "$icon is $width x $height, not ${size}x${size}"
done
zgrep -qF -e '\-\-assets' "$share/man/man6/kerbside.6.gz" || fail "the manual page does not tell of --assets"
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses $metainfo"
# A new version needs its release entry, or software centres would show the old one.
version=$("$game" --version | cut -d' ' -f2)
grep -q "<release version=\"$version\"" "$metainfo" || fail "$metainfo has no release entry for $version"
echo "the installed game plays from $prefix"
