#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The plug-in RUNPATH: no empty entry (an empty entry searches the working
# directory), a bare name found beside the program from any working
# directory, and a library that lies only in the working directory not found.
# Arguments: the probe program, the folder of the test plug-ins.
set -euo pipefail
probe=$1
plugins=$2

runpath=$(readelf -d "$probe" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
[ -n "$runpath" ] || { echo "no RUNPATH on $probe"; exit 1; }
echo "RUNPATH: $runpath"
case ":$runpath:" in
  *::*) echo "empty RUNPATH entry"; exit 1 ;;
esac
case ":$runpath:" in
  *':$ORIGIN:'*) ;;
  *) echo "RUNPATH lacks \$ORIGIN"; exit 1 ;;
esac
if readelf -d "$probe" | grep -q '(RPATH)'; then echo "old-style RPATH present"; exit 1; fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$plugins/test_plugin_no_exports.so" "$work/stray_in_working_dir.so"
cd "$work"
"$probe" test_plugin_contract_breaker.so || { echo "bare name beside the program not found"; exit 1; }
if "$probe" stray_in_working_dir.so; then echo "library in the working directory was loaded"; exit 1; fi
echo "runpath ok"
