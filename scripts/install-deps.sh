#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the program need.
# Installs only what is missing; safe to run again; works as root or through sudo.
#   scripts/install-deps.sh        everything: build, run, test, benchmark, fuzz
#   scripts/install-deps.sh build  only what building, installing and packaging need
#                                  (make install, make package)
set -euo pipefail

mode=${1:-all}
case "$mode" in
  all | build) ;;
  *)
    echo "install-deps: unknown mode '$mode' (all or build)" >&2
    exit 2
    ;;
esac

packages=(
  # build
  cmake g++ make pkg-config
  # Qt 6 widgets with moc, uic and the rest of its tools
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  # translations: lupdate and lrelease with their CMake functions
  qt6-l10n-tools qt6-tools-dev
  # shell links (liblnk's header includes libbfio's)
  liblnk-dev libbfio-dev
  # the system's classification of mounted file systems
  libmount-dev
  # deflate for the contact sheet's PNG, written in bands
  zlib1g-dev
  # Debian's hardening flags, and the package's library dependencies (dpkg-shlibdeps,
  # which finds the program's binaries with file)
  dpkg-dev file
)

# Running, testing, benchmarking and fuzzing.
if [ "$mode" = all ]; then
  packages+=(
    # the toolkit's own texts in the system's language
    qt6-translations-l10n
    # the contact sheet's pages read by ImageMagick under its default policy (tst_contactsheet)
    imagemagick
    # benchmarks
    libbenchmark-dev
    # the formatting check (make format-check, and a test of make test): clang-format 14,
    # whose output the tree is kept in
    clang-format-14
    # fuzz targets (make fuzz): clang with libFuzzer and the sanitizers' runtime
    clang libclang-rt-dev
    # make sanitize: reads of memory nothing wrote, which the sanitizers do not see
    valgrind
    # opening files and folders with the desktop's programs (xdg-open); a private session
    # bus for the test of the file manager's call (dbus-run-session)
    xdg-utils dbus-daemon
    # running under a virtual X server, driving it and reading its clipboard
    xvfb xauth xdotool xclip
    # a real window manager for the end-to-end desktop scenario
    openbox
    # the window's place and size on a Wayland compositor: weston's headless back end and
    # Qt's Wayland platform
    weston qt6-wayland
    # the chooser's tests on a slow file system: a FUSE helper of ours, and fusermount3
    libfuse3-dev fuse3
    # a logout through the session manager: the tests' stand-in session manager (XSMP)
    libsm-dev
    # fonts: a sans-serif face for the window's 11-pixel font
    fonts-dejavu-core fonts-liberation2 fontconfig
    # the install's and the package's tests: the validators of the desktop entry, the
    # metadata and the manual page, the window's properties
    desktop-file-utils appstream man-db x11-utils
    # what GLib's desktops take as the default application for a type (gio mime)
    libglib2.0-bin
    # Debian's check of the package
    lintian
  )
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "install-deps: missing packages (${missing[*]}) and neither root nor sudo" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
