// SPDX-License-Identifier: MIT
#include "ProductVersion.h"

#include "ProductVersionNumbers.h"

ProductVersion ReadProductVersion() {
  return ProductVersion{kProductVersionMajor, kProductVersionMinor, kProductVersionBuild,
                        kProductVersionRevision};
}
