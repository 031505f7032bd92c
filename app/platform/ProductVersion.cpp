#include "ProductVersion.h"

#include "ProductVersionNumbers.h"

std::optional<ProductVersion> ReadProductVersion() {
  return ProductVersion{kProductVersionMajor, kProductVersionMinor, kProductVersionBuild,
                        kProductVersionRevision};
}
