#!/usr/bin/env bash
# A row of cmake/arches.txt given another row's target, runner or processor
# fails, naming what its programs are, or what uname -m says; on Debian 12, a row that needs Debian 13,
# named, is skipped, saying where it runs; a row of another toolchain, or without its why, stops the run at once, named.
# shellcheck source=tests/ci/lib.sh
source "$(dirname -- "$0")/lib.sh"
sed -i -E -e 's/^(armel +debian +)arm-linux-gnueabi /\1arm-linux-gnueabihf /' \
    -e 's/^(armhf +.* )qemu-arm /\1qemu-aarch64 /' -e 's/^(aarch64 +debian +aarch64-linux-gnu +)aarch64 /\1arm64   /' \
    "$tree/cmake/arches.txt"
run arches armel armhf aarch64
[ "$status" != 0 ] && has "\narches +FAILED +[0-9]+ s[^\n]*\n" || failed "arches with two wrong rows is to fail:"
has "\narmel: countlist is ELF32,LSB,ARM,hard-float,[^\n]*, where cmake/arches.txt says ELF32,LSB,ARM,soft-float," ||
    failed "armel, built for armhf, is to fail, naming what its programs are:"
has "\narmhf: qemu-aarch64 does not run its programs, which are ELF32,LSB,ARM,hard-float," ||
    failed "armhf, given qemu-aarch64, is to fail, naming what its programs are:"
has "\naarch64: under qemu-aarch64, uname -m says aarch64, where cmake/arches.txt says arm64\n" ||
    failed "aarch64, given the processor arm64, is to fail, naming what uname -m says:"
if [[ $(cat /etc/debian_version) == 12.* ]]; then
    run --allow-skips arches sh4
    [ "$status" = 0 ] && has "\nsh4: skipped here; its compilers need Debian 13, in whose root the newer-debians step runs it\n" &&
        has "\narches +skipped +[0-9]+ s[^\n]*\n" || failed "sh4, named on Debian 12, is to be skipped, saying where it runs:"
fi
printf '%s\n' "m68k gcc m68k-linux-gnu m68k qemu-m68k ELF32 why" "m68k debian m68k-linux-gnu m68k qemu-m68k ELF32" \
    >>"$tree/cmake/arches.txt"
run --list
[ "$status" = 1 ] && has "cmake/arches.txt: not NAME [^\n]*: m68k gcc m68k-linux-gnu m68k qemu-m68k ELF32 why\n" &&
    has "cmake/arches.txt: not NAME [^\n]*: m68k debian m68k-linux-gnu m68k qemu-m68k ELF32\n" ||
    failed "Rows of cmake/arches.txt of another toolchain, or without their why, are to stop the run, each named:"
